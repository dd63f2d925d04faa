/*
 * Checks the framework's fade and font classes, and how Image loads its pictures, on real scene
 * objects built through the UI fixture. Each test drives the public calls and then reads the
 * resulting component fields, so nothing here looks at drawn pixels. The language source is static
 * and shared between tests, which is why the fixture clears it at the end of each one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/scene/FadeManager.h"
#include "framework/text/FontChecker.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using CommonMorvel::FadeManager;
using CommonMorvel::FontChecker;

namespace {

class FrameworkUiTest : public waddle::test::UiFixture {
 protected:
  // The font test installs a lambda that refers to a local variable, so it must not stay installed
  // after that test returns.
  void TearDown() override {
    FontChecker::SetLanguageSource(nullptr);
    UiFixture::TearDown();
  }
};

TEST_F(FrameworkUiTest, FadeDrawsAFullScreenBlackImageOnItsOwnCanvas) {
  auto& fade = FadeManager::Instance();
  SceneObject& canvasObject = fade.object();
  EXPECT_EQ(canvasObject.name(), "FadeCanvas");
  EXPECT_TRUE(canvasObject.survivesSceneChanges());
  auto* canvas = canvasObject.getComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, 900);
  auto* scaler = canvasObject.getComponent<CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->referenceResolution, Vec2(750, 1335));
  EXPECT_EQ(scaler->matchWidthOrHeight, 0);
  EXPECT_EQ(scaler->referencePixelsPerUnit, 100);
  ASSERT_NE(canvasObject.getComponent<GraphicRaycaster>(), nullptr);
  EXPECT_TRUE(canvasObject.getComponent<GraphicRaycaster>()->ignoreReversedGraphics);

  auto* front = canvasObject.transform().find("FadeFrontImage");
  ASSERT_NE(front, nullptr);
  auto* image = front->object().getComponent<Image>();
  ASSERT_EQ(fade.image.get(), image);
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_EQ(image->color, (Color{0, 0, 0, 1}));
  // The two screens differ in proportion (960/540 is 1.78, 2340/1080 is 2.17), so an image of one
  // fixed size could not match both.
  for (Vec2 screen : {Vec2(540, 960), Vec2(1080, 2340)}) {
    ui().setScreenSize(screen);
    EXPECT_EQ(screenRect(front->object()), (Rect{0, 0, screen.x, screen.y}));
  }

  // The alpha logic drives the image.
  float seen = -1;
  // The starting -1 is no alpha the test sets, so reading 0.25 afterwards proves the callback ran.
  fade.onColorChanged = [&](const Color& c) { seen = c.a; };
  fade.SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(image->color.a, 0.25f);
  EXPECT_FLOAT_EQ(seen, 0.25f);
  fade.Open(nullptr, 0.3f);
  // Half a second outlasts the 0.3 given to Open, so the alpha must have stopped at 0 and not run
  // past it.
  seconds(0.5);
  EXPECT_FLOAT_EQ(image->color.a, 0);
  EXPECT_EQ(&FadeManager::Instance(), &fade);
}

TEST_F(FrameworkUiTest, FontCheckerGivesEveryTextBelowItTheFontOfTheLanguage) {
  auto& c = canvas("Canvas", 0);
  auto& checker = c.addComponent<FontChecker>();
  if (!checker.fontAssetJp->valid() || !checker.fontAssetCh->valid()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
  auto& own = c.addComponent<Text>();
  auto& shown = SceneObject::create("Shown", &c.transform());
  auto& shownText = shown.addComponent<Text>();
  auto& hidden = SceneObject::create("Hidden", &shown.transform());
  // Inactive before its Text is added, this object checks that the search for texts also reaches
  // hidden ones; otherwise they would appear later in the wrong font.
  hidden.setActive(false);
  auto& hiddenText = hidden.addComponent<Text>();

  int language = 1;  // Chinese
  // The source reads the variable by reference, so assigning language below changes what the
  // checker sees next.
  FontChecker::SetLanguageSource([&] { return language; });
  frames(1);
  for (Text* t : {&own, &shownText, &hiddenText}) EXPECT_EQ(t->font, checker.fontAssetCh);

  // An unknown stored language takes the Japanese font, as English does; re-shown checkers look again.
  language = 5;
  // No frame runs between the toggle and the check, so the font has to change during activation
  // itself.
  checker.isOnEnableCheck = true;
  c.setActive(false);
  c.setActive(true);
  for (Text* t : {&own, &shownText, &hiddenText}) EXPECT_EQ(t->font, checker.fontAssetJp);
  language = 1;
  // A new look would now pick the Chinese font, so finding the Japanese one still in place shows
  // that the flag held it back.
  checker.isOnEnableCheck = false;
  c.setActive(false);
  c.setActive(true);
  EXPECT_EQ(own.font, checker.fontAssetJp);
}

TEST_F(FrameworkUiTest, MissingPictureIsReportedOnceAndDrawsNothing) {
  auto& c = canvas("Canvas", 0);
  auto& o = element("Pic", c, {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto& img = o.addComponent<Image>();
  img.setSprite("Sprites/UI/NoSuchPicture");
  // The second request for the same path must add no second log line.
  img.setSprite("Sprites/UI/NoSuchPicture");
  EXPECT_FALSE(img.sprite.valid());
  int lines = 0;
  for (auto& l : Log::texts())
    if (l == "picture not found: Sprites/UI/NoSuchPicture") ++lines;
  EXPECT_EQ(lines, 1);
  img.setSprite("Sprites/UI/Penguin");
  ASSERT_TRUE(img.sprite.valid());
  EXPECT_EQ(img.sprite.size(), Vec2(200, 240));
  img.preserveAspect = true;
  // Height is the tighter side: 240 shrinks to 100, the width follows to 83.3, and the picture
  // stays centred at 50.
  Rect fitted = img.drawnRect({0, 0, 100, 100});
  EXPECT_NEAR(fitted.height, 100, 1e-3f);
  EXPECT_NEAR(fitted.width, 100 * 200.0f / 240.0f, 1e-3f);
  EXPECT_NEAR(fitted.center().x, 50, 1e-3f);
  // Paths that leave the asset folder are refused.
  img.setSprite("../../etc/passwd");
  // The penguin set just before must be gone as well, not kept as a fallback.
  EXPECT_FALSE(img.sprite.valid());
}

}  // namespace
