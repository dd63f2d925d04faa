// One frame of the home screen with 30 penguins on the field, drawn by the software GL of the machine:
// with its interface (footer, money display, zoom buttons hidden) and with that interface switched off.
// The difference is what the interface costs a frame; the second pair times the interface's drawing alone.
// The placement pair: ten placed pieces of furniture and carpets on the field, once while a bench is being
// placed (moved every frame, its position checked every 0.06 s) and once without a placement.
// Run under xvfb-run or with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "bench/BenchColony.h"
#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceClock.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/dialog/DialogAutomation.h"
#include "framework/scene/SceneName.h"
#include "home/HomeManager.h"
#include "home/SceneHome.h"
#include "home/furniture/Furniture.h"
#include "home/put/ItemPutManager.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"

using namespace engine;

namespace {

constexpr int kPenguins = 30;

std::unique_ptr<Window>& window() {
  static std::unique_ptr<Window> w;
  return w;
}

// Adults, children and eggs in turn, all fed.
void storeColony() {
  bench::storeColony(kPenguins, [](int i) {
    const double age = (i % 3 == 0) ? 60 * 24 * 5 : (i % 3 == 1) ? 60 * 30 : 60;
    return bench::PenguinShape{age, 5, 3 - i % 3, 2 - i % 3};
  });
}

enum class Timed { Frame, InterfaceDraw };
enum class Items { None, Placed, Placing };

// Ten pieces on the field and, in the box, the bench that a placement takes.
void storeItems() {
  struct Placed {
    int no;
    float x, z, yRot;
  } placed[] = {{1, -10, 7, 20}, {23, 10, 9, 0}, {25, 0, 13, 0}, {26, -4, -9, 0}, {5, -11, -3, 30},
                {6, 13, -1, 0},  {9, -4, 3, 0},  {10, 6, -8, 0}, {12, 3, 3, 0},   {22, 10, 9, 0}};
  std::string list = "{\"ItemDatas\":[";
  int id = 0;
  for (const auto& p : placed)
    list += "{\"No\":" + std::to_string(p.no) + ",\"Id\":" + std::to_string(id++) + ",\"State\":1,\"px\":" +
            std::to_string(p.x) + ",\"py\":0,\"pz\":" + std::to_string(p.z) + ",\"yRot\":" +
            std::to_string(p.yRot) + ",\"penId\":-1,\"useCount\":0},";
  list += "{\"No\":4,\"Id\":10,\"State\":0,\"px\":0,\"py\":0,\"pz\":0,\"yRot\":0,\"penId\":-1,\"useCount\":0}]}";
  CommonMorvel::SaveManager::Instance().SaveString(CommonMorvel::SaveKeyDefine::KEY_ITEM_LIST, list);
}

void homeFrame(benchmark::State& state, bool withInterface, Timed timed = Timed::Frame, Items items = Items::None) {
  if (!window()) {
    state.SkipWithError("no GL window (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)");
    return;
  }
  World::reset();
  Random::seed(1);
  bench::StoreDir dir;
  if (!dir.ok()) return state.SkipWithError("cannot open a store");
  storeColony();
  if (items != Items::None) storeItems();
  World& w = World::current();
  ui::UiSystem::current().setDrawWindow(window().get());
  w.scenes().loadSceneNow(CommonMorvel::SceneName::Home);
  // Loading, the title and the camera's opening move: the player has control after this.
  for (int i = 0; i < 600; ++i) w.runFrame(Time::kFixedDelta);
  auto* home = w.findFirstActive<HomeScene::HomeManager>();
  if (!home || home->CurrentState() != HomeScene::HomeManager::State::Normal)
    return state.SkipWithError("the home screen did not reach its normal state");
  if (!withInterface)
    if (SceneObject* canvas = w.findObject("HomeCanvas")) canvas->setActive(false);
  auto* put = w.findFirstActive<HomeScene::ItemPutManager>();
  if (items == Items::Placing) {
    if (!put) return state.SkipWithError("no item placement in the home scene");
    put->readyPutItem(4, 10);
  }
  for (int i = 0; i < 10; ++i) w.runFrame(Time::kFixedDelta);
  glFinish();
  auto& ui = ui::UiSystem::current();
  double t = 0;
  for (auto _ : state) {
    if (items == Items::Placing && put->CurrFurniture()) {
      // The finger circles the middle of the field, over penguins and past the placed pieces.
      t += 1.0 / 60.0;
      put->CurrFurniture()->SetGroundPosition({8 * std::cos(t), 8 * std::sin(t)});
    }
    if (timed == Timed::Frame) {
      w.runFrame(Time::kFixedDelta);
    } else {
      ui.draw();  // the interface's layout and drawing alone, over the frame the last run left
    }
    glFinish();
  }
  const double perFrame = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
  state.counters["ms_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                      static_cast<benchmark::Counter::Flags>(perFrame));
  World::reset();
}

void BM_HomeFrame_WithInterface(benchmark::State& state) { homeFrame(state, true); }
void BM_HomeFrame_TenPlaced(benchmark::State& state) { homeFrame(state, true, Timed::Frame, Items::Placed); }
void BM_HomeFrame_TenPlacedWhilePlacing(benchmark::State& state) {
  homeFrame(state, true, Timed::Frame, Items::Placing);
}
BENCHMARK(BM_HomeFrame_TenPlaced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HomeFrame_TenPlacedWhilePlacing)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_HomeFrame_WithoutInterface(benchmark::State& state) { homeFrame(state, false); }
// The interface's own share: drawing every canvas (the fade's too) with and without the home's.
void BM_HomeInterfaceDraw_With(benchmark::State& state) { homeFrame(state, true, Timed::InterfaceDraw); }
void BM_HomeInterfaceDraw_Without(benchmark::State& state) { homeFrame(state, false, Timed::InterfaceDraw); }
BENCHMARK(BM_HomeFrame_WithInterface)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HomeFrame_WithoutInterface)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HomeInterfaceDraw_With)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HomeInterfaceDraw_Without)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  Log::setConsole(false);
  DeviceClock::instance().setGameTimeSource([] { return World::current().time().time; });
  DeviceClock::instance().setFollowingGameTime(*DeviceClock::parse("2026-03-10T10:00:00"));
  CommonMorvel::SceneName::RegisterAll();
  HomeScene::RegisterHome();
  auto opened = Window::open("home_bench", 540, 960);
  if (auto* win = std::get_if<std::unique_ptr<Window>>(&opened)) {
    window() = std::move(*win);
    if (auto err = RenderSystem::attach(*window())) {
      std::fprintf(stderr, "home_bench: %s\n", err->c_str());
      window().reset();
    }
  } else {
    std::fprintf(stderr, "home_bench: %s\n", std::get<std::string>(opened).c_str());
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  World::reset();
  RenderSystem::detach();
  window().reset();
  return 0;
}
