#include <gtest/gtest.h>

#include <map>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "framework/utility/SafeAreaFixer.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class LayoutTest : public waddle::test::UiFixture {};

void expectRect(const Rect& got, const Rect& want, const char* what, Vec2 screen) {
  constexpr float tol = 0.01f;
  EXPECT_NEAR(got.x, want.x, tol) << what << " at " << screen.x << "x" << screen.y;
  EXPECT_NEAR(got.y, want.y, tol) << what << " at " << screen.x << "x" << screen.y;
  EXPECT_NEAR(got.width, want.width, tol) << what << " at " << screen.x << "x" << screen.y;
  EXPECT_NEAR(got.height, want.height, tol) << what << " at " << screen.x << "x" << screen.y;
}

// The canvas scales by the width (reference 750 wide): every size is reference units times W / 750,
// and anchors keep elements at their edges whatever the height.
TEST_F(LayoutTest, AnchorsHoldAtThreeWindowSizes) {
  auto& c = canvas("Canvas", 0);
  // A panel stretched over the canvas, 30 in from each side and 200 from the top.
  auto& panel = SceneObject::create("Panel", &c.transform());
  panel.addComponent<RectTransform>().stretch(30, 30, 30, 200);
  // A button in the top right corner, 20 in and 40 down.
  auto& corner = element("Corner", c, {1, 1}, {-20, -40}, {120, 80});
  // A footer across the bottom, 150 high, pivot at its bottom centre.
  auto& footer = SceneObject::create("Footer", &c.transform());
  auto& f = footer.addComponent<RectTransform>();
  f.anchorMin = {0, 0};
  f.anchorMax = {1, 0};
  f.pivot = {0.5f, 0};
  f.sizeDelta = {0, 150};
  // A label in the panel's centre, scaled by 2 about its pivot.
  auto& label = element("Label", panel, {0.5f, 0.5f}, {10, 0}, {100, 50});
  label.transform().setLocalScale({2, 2, 1});

  for (Vec2 screen : {Vec2(750, 1335), Vec2(540, 960), Vec2(1080, 2340)}) {
    ui().setScreenSize(screen);
    float s = screen.x / 750;
    float refH = screen.y / s;
    EXPECT_NEAR(c.getComponent<Canvas>()->scaleFactor(), s, 1e-5f);
    expectRect(screenRect(panel), {30 * s, 30 * s, 690 * s, (refH - 230) * s}, "panel", screen);
    expectRect(screenRect(corner), {(750 - 20 - 120) * s, (refH - 40 - 80) * s, 120 * s, 80 * s}, "corner", screen);
    expectRect(screenRect(footer), {0, 0, screen.x, 150 * s}, "footer", screen);
    // The panel's centre in reference units, then the label's doubled box around its shifted pivot.
    Vec2 pc{30 + 690 / 2.0f + 10, 30 + (refH - 230) / 2};
    expectRect(screenRect(label), {(pc.x - 100) * s, (pc.y - 50) * s, 200 * s, 100 * s}, "label", screen);
  }
}

// A landscape window shows the whole reference canvas: it matches the height, and the corner stays in the
// corner. Nine by sixteen (a hair wider than the reference) and narrower windows keep matching the width.
TEST_F(LayoutTest, AWindowWiderThanTheReferenceMatchesItsHeight) {
  auto& c = canvas("Canvas", 0);
  auto& corner = element("Corner", c, {1, 1}, {-20, -40}, {120, 80});
  struct Case {
    Vec2 screen;
    float scale;
  };
  for (const Case k : {Case{{1280, 720}, 720.0f / 1335}, Case{{960, 960}, 960.0f / 1335}, Case{{540, 960}, 0.72f},
                       Case{{1080, 1920}, 1.44f}, Case{{600, 1335}, 0.8f}}) {
    ui().setScreenSize(k.screen);
    EXPECT_NEAR(c.getComponent<Canvas>()->scaleFactor(), k.scale, 1e-5f) << k.screen.x << "x" << k.screen.y;
    const Rect r = screenRect(corner);
    EXPECT_NEAR(r.xMax(), k.screen.x - 20 * k.scale, 0.01f);
    EXPECT_NEAR(r.yMax(), k.screen.y - 40 * k.scale, 0.01f);
  }
}

TEST_F(LayoutTest, MatchingTheHeightAndConstantPixelsScaleAsAsked) {
  auto& c = canvas("Canvas", 0);
  auto& scaler = *c.getComponent<CanvasScaler>();
  ui().setScreenSize(Vec2(375, 1335));
  EXPECT_NEAR(c.getComponent<Canvas>()->scaleFactor(), 0.5f, 1e-5f);
  scaler.matchWidthOrHeight = 1;
  EXPECT_NEAR(c.getComponent<Canvas>()->scaleFactor(), 1.0f, 1e-5f);
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2;
  EXPECT_NEAR(c.getComponent<Canvas>()->scaleFactor(), 2.0f, 1e-5f);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheElementAndRotationTurnsItAboutThePivot) {
  auto& c = canvas("Canvas", 0);
  auto& e = element("E", c, {0.5f, 0.5f}, {0, 0}, {200, 100});
  Vec2 before = centre(e);
  e.transform().setLocalPosition({50, -20, 0});
  EXPECT_EQ(e.getComponent<RectTransform>()->anchoredPosition(), Vec2(50, -20));
  Vec2 after = centre(e);
  EXPECT_NEAR(after.x - before.x, 50, 1e-3f);
  EXPECT_NEAR(after.y - before.y, -20, 1e-3f);
  e.transform().setLocalEulerAngles({0, 0, 90});
  Rect r = screenRect(e);
  EXPECT_NEAR(r.width, 100, 1e-3f);
  EXPECT_NEAR(r.height, 200, 1e-3f);
  EXPECT_NEAR(r.center().x, after.x, 1e-3f);
}

TEST_F(LayoutTest, CanvasGroupsMultiplyTheirAlphaDownTheTree) {
  auto& c = canvas("Canvas", 0);
  c.addComponent<CanvasGroup>().alpha = 0.5f;
  auto& a = element("A", c, {0.5f, 0.5f}, {0, 0}, {10, 10});
  a.addComponent<CanvasGroup>().alpha = 0.5f;
  auto& b = element("B", a, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& d = element("D", a, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& own = d.addComponent<CanvasGroup>();
  own.alpha = 0.8f;
  own.ignoreParentGroups = true;
  std::map<std::string, float> alpha;
  for (auto& layer : ui().collect())
    for (auto& n : layer.nodes) alpha[n.object->name()] = n.alpha;
  EXPECT_FLOAT_EQ(alpha["A"], 0.25f);
  EXPECT_FLOAT_EQ(alpha[b.name()], 0.25f);
  EXPECT_FLOAT_EQ(alpha[d.name()], 0.8f);
  auto& img = b.addComponent<Image>();
  img.color = {1, 1, 1, 0.5f};
  EXPECT_FLOAT_EQ(img.drawnColor(alpha[b.name()]).a, 0.125f);
}

TEST_F(LayoutTest, SafeAreaFixerCoversExactlyTheSafeArea) {
  auto& c = canvas("Canvas", 0);
  ui().setScreenSize(Vec2(1000, 2000));
  ui().setSafeArea(Rect{0, 100, 1000, 1800});
  auto& panel = SceneObject::create("SafePanel", &c.transform());
  auto& rt = panel.addComponent<RectTransform>();
  rt.stretch();
  panel.addComponent<CommonMorvel::SafeAreaFixer>();
  EXPECT_NEAR(rt.anchorMin.y, 0.05f, 1e-6f);
  EXPECT_NEAR(rt.anchorMax.y, 0.95f, 1e-6f);
  EXPECT_NEAR(rt.anchorMax.x, 1.0f, 1e-6f);
  expectRect(screenRect(panel), {0, 100, 1000, 1800}, "safe panel", {1000, 2000});

  // On the desktop the safe area is the whole window.
  ui().setSafeArea(std::nullopt);
  auto& whole = SceneObject::create("Whole", &c.transform());
  auto& wr = whole.addComponent<RectTransform>();
  whole.addComponent<CommonMorvel::SafeAreaFixer>();
  EXPECT_EQ(wr.anchorMin, Vec2(0, 0));
  EXPECT_EQ(wr.anchorMax, Vec2(1, 1));
}

}  // namespace
