// One frame of the home view with 300 penguin-sized figures in 20 materials at 540 x 960, drawn by the
// machine's GL (software under xvfb-run or SDL_VIDEODRIVER=offscreen). Each timed frame ends with
// glFinish, so the GL has really finished drawing it.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/render_bench
//
// Variants: the default renderer (small figures as impostors), every figure as a mesh, multisampling
// forced on, and the world alone (field, sea, sky) for the fixed cost of a frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>

#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ModelRecipe.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

constexpr int kObjects = 300;

std::unique_ptr<Window>& window() {
  static std::unique_ptr<Window> w;
  return w;
}

struct Options {
  bool figures = true;
  bool impostors = true;
  int msaa = 0;  // 0: the renderer's default (none on software GL)
};

void frame(benchmark::State& state, Options o) {
  if (!window()) {
    state.SkipWithError("no GL window (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)");
    return;
  }
  RenderSystem::setMsaaSamples(o.msaa);
  RenderSystem::setImpostors(o.impostors);
  World::reset();
  World& w = World::current();
  // The demo's crowd scene: the field, the sea, the sky, a light and 300 figures with blob shadows.
  w.scenes().loadSceneNow("RenderDemoCrowd");
  if (!o.figures)
    for (auto& obj : w.objects())
      if (obj->name() == "Figure") obj->setActive(false);
  // Uploads, program builds and the impostor pictures (a few dozen per frame) happen before timing.
  for (int i = 0; i < 30; ++i) w.runFrame(Time::kFixedDelta);
  glFinish();
  for (auto _ : state) {
    w.runFrame(Time::kFixedDelta);
    glFinish();
  }
  const FrameStats s = RenderSystem::lastFrameStats();
  const double perFrame = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
  state.counters["ms_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3, static_cast<benchmark::Counter::Flags>(perFrame));
  if (o.figures)
    state.counters["us_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects * 1e-6,
                                                         static_cast<benchmark::Counter::Flags>(perFrame));
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["mesh_batches"] = s.meshBatches;
  state.counters["impostors"] = s.impostors;
  state.counters["new_cells"] = s.impostorCells;
  World::reset();
  RenderSystem::setImpostors(true);
  RenderSystem::setMsaaSamples(0);
}

void BM_Frame300(benchmark::State& state) { frame(state, {}); }
void BM_Frame300_AllMeshes(benchmark::State& state) { frame(state, {.impostors = false}); }
void BM_Frame300_Msaa4(benchmark::State& state) { frame(state, {.msaa = 4}); }
void BM_WorldOnly(benchmark::State& state) { frame(state, {.figures = false}); }
BENCHMARK(BM_Frame300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame300_AllMeshes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame300_Msaa4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorldOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  Log::setConsole(false);
  RenderDemo::registerScenes();
  auto opened = Window::open("render_bench", 540, 960);
  if (auto* w = std::get_if<std::unique_ptr<Window>>(&opened)) {
    window() = std::move(*w);
    if (auto err = RenderSystem::attach(*window())) {
      std::fprintf(stderr, "render_bench: %s\n", err->c_str());
      window().reset();
    } else {
      std::printf("GL: %s | %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
  } else {
    std::fprintf(stderr, "render_bench: %s\n", std::get<std::string>(opened).c_str());
  }
  if (auto m = ModelRecipe::load("Models/Demo/Buddy")) {
    std::printf("figure: %zu triangles", m->triangleCount());
    for (const auto& l : m->lods()) std::printf(", %zu below %.0f px", l.mesh->triangleCount(), l.belowPixels);
    std::printf("\n");
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  World::reset();
  RenderSystem::detach();
  window().reset();
  return 0;
}
