// Costs of the interface: laying out rich text, finding what a touch hits, and drawing a full screen.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Three canvases of 10 rows, each row a picture, a button and two labels (120 elements in all).
void buildScreen() {
  // Console logging goes off here and nothing in this file turns it back on, so it stays off for
  // the benchmarks that follow.
  Log::setConsole(false);
  for (int c = 0; c < 3; ++c) {
    auto& canvas = SceneObject::create("Canvas" + std::to_string(c));
    Canvas::setup(canvas, c * 100);
    for (int r = 0; r < 10; ++r) {
      auto& row = SceneObject::create("Row" + std::to_string(r), &canvas.transform());
      // Rows are 100 high and step by 120, which leaves a gap of 20: row 0 sits at -40 and row 9
      // at -40 - 1080 = -1120.
      row.addComponent<RectTransform>().anchorAt({0.5f, 1}, {0, -40.0f - 120.0f * r}, {680, 100});
      row.addComponent<Image>().setSprite("Sprites/UI/Field");
      row.addComponent<Button>();
      for (int k = 0; k < 2; ++k) {
        auto& l = SceneObject::create("Label" + std::to_string(k), &row.transform());
        l.addComponent<RectTransform>().anchorAt({k == 0 ? 0.0f : 1.0f, 0.5f}, {k == 0 ? 20.0f : -20.0f, 0}, {300, 80});
        auto& t = l.addComponent<Text>();
        // One label is plain Japanese and the other mixes an inline picture tag with digits, so
        // the screen holds both kinds of text.
        t.setText(k == 0 ? "ゆきだるま" : "<sprite=\"coin01ui\" index=0> 120");
        t.alignment = k == 0 ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight;
      }
    }
  }
}

void BM_LayoutWrappedRichText(benchmark::State& state) {
  auto font = Font::find("Noto Sans CJK JP");
  TextStyle style;
  // The style gets a raw pointer, so `font` has to stay in scope for as long as the style is used.
  style.font = font.get();
  style.size = 32;
  // A fixed 64 by 64 answer gives the layout its picture size without looking up a sprite.
  style.pictureSize = [](const std::string&, int) { return Vec2(64, 64); };
  const std::string text =
      "<size=40>プレゼント</size>が とどいたよ！ どうがを みて <color=#e0487a>ごほうび</color>を もらおう。"
      "ペンギンたちは きょうも げんきに すべって あそんで います。<sprite=\"coin01ui\" index=0>:180";
  std::size_t items = 0;
  for (auto _ : state) {
    auto l = layoutText(text, style, {0, 0, 560, 400});
    items = static_cast<std::size_t>(l.itemCount);
    benchmark::DoNotOptimize(l);
  }
  state.counters["items"] = static_cast<double>(items);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items));
}
BENCHMARK(BM_LayoutWrappedRichText);

void BM_RaycastOverThreeCanvases(benchmark::State& state) {
  // The library may call this function several times with growing iteration counts, so each call
  // starts from an empty world.
  World::reset();
  UiSystem::current().setScreenSize(Vec2(540, 960));
  buildScreen();
  auto& ui = UiSystem::current();
  float y = 0;
  for (auto _ : state) {
    // The touch moves down the middle column in steps of 37: 37, 74, ... 962, then back to 0. That
    // gives 27 different heights, so the figure is an average over rows and gaps, not the cost of
    // one spot.
    y = y > 960 ? 0 : y + 37;
    benchmark::DoNotOptimize(ui.raycast({270, y}));
  }
  // A fixed number that has to follow `buildScreen`: 3 canvases x 10 rows x 4 elements.
  state.counters["elements"] = 120;
  World::reset();
}
BENCHMARK(BM_RaycastOverThreeCanvases);

void BM_DrawFullScreen(benchmark::State& state) {
  auto opened = Window::open("ui bench", 540, 960);
  if (auto* err = std::get_if<std::string>(&opened)) {
    state.SkipWithError(err->c_str());
    return;
  }
  auto window = std::get<std::unique_ptr<Window>>(std::move(opened));
  World::reset();
  auto& ui = UiSystem::current();
  ui.setDrawWindow(window.get());
  buildScreen();
  World::current().runFrame(Time::kFixedDelta);  // first frame rasterises pictures and glyphs
  // Waits for the GPU to finish the warm-up frame, so that its work does not spill into the first
  // timed iteration.
  glFinish();
  for (auto _ : state) {
    ui.draw();
    // Without this wait the loop would time little more than the submission of commands.
    glFinish();
  }
  state.counters["quads"] = static_cast<double>(ui.renderer()->stats().quads);
  state.counters["batches"] = static_cast<double>(ui.renderer()->stats().batches);
  World::reset();
}
BENCHMARK(BM_DrawFullScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
