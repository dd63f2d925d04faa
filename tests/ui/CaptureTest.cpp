// Draws the demo screen into a real GL window in each language and window size, writes PNG files for
// the developer to look at, and checks what can be checked by machine: every label fits its box, no two
// labels overlap, pictures and glyphs reach the screen, and the fade covers everything.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "tests/support/GlDrivers.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/app/Window.h"
#include "engine/core/World.h"
#include "engine/ui/UiRenderer.h"
#include "framework/scene/FadeManager.h"
#include "framework/text/FontChecker.h"
#include "tests/ui/DemoCanvas.h"
#include "tests/ui/PngWriter.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct Shot {
  int language;
  int width, height;
};

const char* languageName(int l) { return l == 1 ? "zh" : l == 2 ? "en" : "ja"; }

class CaptureTest : public waddle::test::UiFixture, public ::testing::WithParamInterface<Shot> {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    waddle::test::keepGlDriversLoaded();
    auto opened = Window::open("Waddle interface capture", GetParam().width, GetParam().height);
    if (auto* err = std::get_if<std::string>(&opened)) GTEST_SKIP() << "no GL window here: " << *err;
    window = std::get<std::unique_ptr<Window>>(std::move(opened));
    ui().setScreenSize(std::nullopt);
    ui().setDrawWindow(window.get());
    world().addHook(Stage::Draw, [this] {
      glViewport(0, 0, window->width(), window->height());
      glClearColor(0.09f, 0.13f, 0.22f, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    });
  }
  void TearDown() override {
    CommonMorvel::FontChecker::SetLanguageSource(nullptr);
    // The world's GL objects go while the context is still there.
    World::reset();
    window.reset();
    UiFixture::TearDown();
  }
  std::vector<std::uint8_t> capture() {
    frames(1);
    return waddle::test::readFramebuffer(window->width(), window->height());
  }
  static std::filesystem::path outputDir() {
    const char* env = std::getenv("WADDLE_CAPTURE_DIR");
    std::filesystem::path dir = env && *env ? env : std::filesystem::current_path() / "captures";
    std::filesystem::create_directories(dir);
    return dir;
  }
  Rect textScreenBounds(Text& t) {
    Placement p;
    EXPECT_TRUE(t.rectTransform().placement(p));
    Placement b = p;
    b.rect = t.layout().bounds;
    return b.screenBounds();
  }
  // The part of a label a mask lets through (a list row scrolled out of view shows nothing).
  Rect visibleBounds(Text& t) {
    Rect b = textScreenBounds(t);
    for (const auto& layer : ui().collect())
      for (const auto& n : layer.nodes)
        if (n.object == &t.object() && n.clip) return b.intersect(*n.clip);
    return b;
  }
  std::unique_ptr<Window> window;
};

TEST_P(CaptureTest, DemoScreenIsLegibleWithNothingCutOffOrOverlapping) {
  const Shot shot = GetParam();
  CommonMorvel::FontChecker::SetLanguageSource([l = shot.language] { return l; });
  auto demo = waddle::test::buildDemoCanvas(shot.language);
  demo.nameField->activate();
  if (shot.language == 0) input().injectComposition("ぎん", 2);
  frames(2);
  auto pixels = capture();
  const int w = window->width(), h = window->height();
  ASSERT_EQ(w, shot.width);
  ASSERT_EQ(h, shot.height);
  auto name = std::string("demo-") + languageName(shot.language) + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  auto path = outputDir() / name;
  ASSERT_EQ(waddle::test::writePng(path.string(), w, h, pixels), std::nullopt);
  std::cout << "[ capture  ] " << path.string() << "\n";

  // Every shown label fits its box and stays on screen; no two labels overlap.
  const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
  std::vector<std::pair<Rect, std::string>> boxes;
  for (Text* t : demo.texts) {
    if (!t->enabled() || t->text().empty()) continue;
    const auto& l = t->layout();
    EXPECT_FALSE(l.overflowsWidth) << "\"" << t->text() << "\" is too wide";
    EXPECT_FALSE(l.overflowsHeight) << "\"" << t->text() << "\" is too tall";
    EXPECT_GT(l.glyphs.size(), 0u);
    Rect b = visibleBounds(*t);
    if (b.empty()) continue;
    EXPECT_EQ(b.intersect(screen), b) << "\"" << t->text() << "\" leaves the screen";
    for (auto& [other, text] : boxes)
      EXPECT_TRUE(b.intersect(other).empty()) << "\"" << t->text() << "\" overlaps \"" << text << "\"";
    boxes.emplace_back(b, t->text());
  }

  auto at = [&](Vec2 p) {
    int x = std::clamp(static_cast<int>(p.x), 0, w - 1), y = std::clamp(h - 1 - static_cast<int>(p.y), 0, h - 1);
    const std::uint8_t* q = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
    return std::array<int, 3>{q[0], q[1], q[2]};
  };
  // The first inline coin is gold where the money label begins.
  auto& moneyText = *demo.texts.front();
  const auto& ml = moneyText.layout();
  Placement mp;
  ASSERT_TRUE(moneyText.rectTransform().placement(mp));
  const auto& coin = ml.glyphs.front();
  ASSERT_TRUE(coin.picture);
  auto gold = at(mp.toScreenPoint({coin.x + coin.width / 2, coin.baseline - coin.drop + coin.height * 0.7f}));
  EXPECT_GT(gold[0], 200);
  EXPECT_GT(gold[1], 150);
  EXPECT_LT(gold[2], 140);
  // Glyphs reached the screen: the OK label has dark-brown text pixels on the yellow button.
  Rect ok = textScreenBounds(*demo.okButton->transform().find("Text")->object().getComponent<Text>());
  int dark = 0;
  for (int y = static_cast<int>(ok.y); y < static_cast<int>(ok.yMax()); ++y)
    for (int x = static_cast<int>(ok.x); x < static_cast<int>(ok.xMax()); ++x) {
      auto c = at({x + 0.5f, y + 0.5f});
      if (c[0] < 140 && c[2] < 60) ++dark;
    }
  EXPECT_GT(dark, 20);
  std::cout << "[ capture  ] " << ui().renderer()->stats().quads << " quads in " << ui().renderer()->stats().batches
            << " batches\n";

  // The fade covers the whole screen in black.
  CommonMorvel::FadeManager::Instance().SetAlphaOne();
  auto black = capture();
  int lit = 0;
  for (std::size_t i = 0; i < black.size(); i += 4)
    if (black[i] > 1 || black[i + 1] > 1 || black[i + 2] > 1) ++lit;
  EXPECT_EQ(lit, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptureTest,
                         ::testing::Values(Shot{0, 540, 960}, Shot{1, 540, 960}, Shot{2, 540, 960}, Shot{0, 1080, 1920},
                                           Shot{2, 1080, 1920}),
                         [](const auto& info) {
                           return std::string(languageName(info.param.language)) + "_" + std::to_string(info.param.width);
                         });

}  // namespace
