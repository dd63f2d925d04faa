// The pieces behind the living home screen: the strict event period, the backgrounds' day and night
// set-ups (including the two that no scene places this year), the image dialog's timing and its second
// Show, and names that stay text in rich text.
#include <gtest/gtest.h>

#include "economy/event/EventBannerSetting.h"
#include "economy/event/ImageDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DeviceClock.h"
#include "engine/render/Light.h"
#include "engine/render/SkyGradient.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "home/world/BgDefManager.h"
#include "home/world/BgHalloween2018.h"
#include "home/world/LightManager.h"
#include "simulation/world/OneDayTimeManager.h"
#include "tests/simulation/SimFixture.h"

using Common::EventBannerSetting;

namespace {

// The parse result is dereferenced unchecked, so the text has to be a valid date and time.
CommonMorvel::DateTime at(const char* text) { return CommonMorvel::DateTime(*engine::DeviceClock::parse(text)); }

TEST(EventPeriod, RunsOnlyStrictlyBetweenItsBeginningAndItsEnd) {
  EventBannerSetting setting;
  setting.begin = *EventBannerSetting::DateTimeElement::Parse("2026-05-02T10:00");
  setting.end = *EventBannerSetting::DateTimeElement::Parse("2026-05-02T18:00");
  // Both ends are excluded: at exactly 10:00:00 the event has not begun, and at exactly 18:00:00
  // it is already over.
  const std::pair<const char*, bool> cases[] = {{"2026-05-02T09:59:59", false}, {"2026-05-02T10:00:00", false},
                                                {"2026-05-02T10:01:00", true},  {"2026-05-02T17:59:00", true},
                                                {"2026-05-02T18:00:00", false}, {"2026-05-02T18:00:01", false}};
  for (const auto& [when, running] : cases) EXPECT_EQ(setting.IsRunningAt(at(when)), running) << when;
  // Moments that are not a date and time are refused.
  for (const char* bad : {"2026-13-01T00:00", "2026-02-30T00:00", "tomorrow", "2026-05-02T10:00x", ""})
    EXPECT_FALSE(EventBannerSetting::DateTimeElement::Parse(bad)) << bad;
}

TEST(EventPeriod, TheAuthoredPeriodIsTheWinterFestivalAndAMissingFileRunsNoEvent) {
  EventBannerSetting setting;
  ASSERT_TRUE(setting.Load());
  EXPECT_EQ(setting.begin.ToString(), "2026-12-01T00:00");
  EXPECT_EQ(setting.end.ToString(), "2026-12-26T00:00");
  EXPECT_FALSE(setting.Load("Settings/NoSuchEventPeriod"));
  // This date lies inside the period loaded above. The failed load into the same object therefore
  // has to discard the old period, or the event would go on running.
  EXPECT_FALSE(setting.IsRunningAt(at("2026-12-10T12:00:00")));
}

class WorldPartsTest : public waddle::test::SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    // The day-time manager is a shared instance, so it is reset to keep one test's time of day out
    // of the next.
    OneDayTimeManager::ResetInstance();
    auto& lightObject = engine::SceneObject::create("Light");
    light = &lightObject.addComponent<engine::Light>();
    lightObject.addComponent<HomeScene::LightManager>().homeLight = light;
    // The frame runs only after homeLight is set, so the light manager has its light before the
    // first update.
    frames(1);
  }
  template <class Bg>
  Bg& background() {
    // Builds the parts that both kinds of background need but does not call Init, so a test can
    // attach the moon and the extras first.
    auto& o = engine::SceneObject::create("Bg");
    auto& bg = o.addComponent<Bg>();
    bg.gradientColor = &engine::SceneObject::create("Sky", &o.transform()).addComponent<engine::SkyGradient>();
    // The first colour of a pair is the top of the sky and the second the bottom.
    bg.dayColors = {engine::Color{0.4f, 0.6f, 0.9f, 1}, engine::Color{0.8f, 0.9f, 1, 1}};
    bg.nightColors = {engine::Color{0.05f, 0.05f, 0.2f, 1}, engine::Color{0.2f, 0.2f, 0.4f, 1}};
    bg.dayContents = &engine::SceneObject::create("Day", &o.transform());
    bg.nightContents = &engine::SceneObject::create("Night", &o.transform());
    return bg;
  }
  engine::Light* light = nullptr;
};

TEST_F(WorldPartsTest, ByNightTheSkyTheDecorationsAndTheLightTurnAndTheAutumnMoonStaysPut) {
  // The next test uses the same hour in July and gets the day look, so the date counts as well as
  // the hour.
  setClock(*engine::DeviceClock::parse("2026-10-15T19:30:00"));
  auto& plain = background<Background::BgDefManager>();
  plain.Init();
  EXPECT_FALSE(plain.IsDayLook());
  EXPECT_NEAR(light->intensity(), 0.166f, 1e-6);
  EXPECT_EQ(plain.gradientColor->topColor(), plain.nightColors[0]);
  EXPECT_TRUE(plain.nightContents->activeSelf());
  EXPECT_FALSE(plain.dayContents->activeSelf());

  auto& autumn = background<Background::BgHalloween2018>();
  autumn.moonTran = &engine::SceneObject::create("Moon", &autumn.transform());
  autumn.additionalDayContents = &engine::SceneObject::create("Extra", &autumn.transform());
  autumn.Init();
  // A new object starts active, so it is Init that has hidden the extras.
  EXPECT_FALSE(autumn.additionalDayContents->activeSelf());
  EXPECT_EQ(autumn.moonTran->transform().localScale(), engine::Vec3(1));
}

TEST_F(WorldPartsTest, ByDayTheAutumnBackgroundRaisesItsMoonAndShowsItsExtras) {
  setClock(*engine::DeviceClock::parse("2026-07-15T19:30:00"));
  auto& autumn = background<Background::BgHalloween2018>();
  autumn.moonTran = &engine::SceneObject::create("Moon", &autumn.transform());
  autumn.additionalDayContents = &engine::SceneObject::create("Extra", &autumn.transform());
  // Switched off beforehand, so that finding it active later proves that Init turned it on.
  autumn.additionalDayContents->setActive(false);
  autumn.Init();
  EXPECT_TRUE(autumn.IsDayLook());
  EXPECT_NEAR(light->intensity(), 1.0f, 1e-6);
  EXPECT_EQ(autumn.gradientColor->bottomColor(), autumn.dayColors[1]);
  EXPECT_TRUE(autumn.additionalDayContents->activeSelf());
  EXPECT_EQ(autumn.moonTran->transform().localScale(), engine::Vec3(1.86f));
  EXPECT_EQ(autumn.moonTran->transform().localPosition(), (engine::Vec3{116, 316, 0}));
}

TEST_F(WorldPartsTest, TheImageDialogFadesInStaysTwoSecondsFadesOutAndThenCallsBack) {
  // The screen size is set before Build, so the dialog is laid out for a known screen.
  engine::ui::UiSystem::current().setScreenSize(engine::Vec2(750, 1335));
  Common::ImageDialog* dialog = Common::ImageDialog::Build();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->IsShown());
  int called = 0;
  dialog->Show({}, "GET!!", "Igloo", 0.1f, [&called] { ++called; });
  frames(5);  // inside the delay: shown, still invisible
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_EQ(dialog->Alpha(), 0.0f);
  frames(25);
  EXPECT_FLOAT_EQ(dialog->Alpha(), 1.0f);
  seconds(2.0);
  // The callback belongs to the end of the fade-out. Two seconds after the dialog was seen at full
  // strength it still has not run.
  EXPECT_EQ(called, 0);
  frames(25);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(called, 1);
}

TEST_F(WorldPartsTest, ASecondShowKeepsTheFirstCallbackAndIsNotHiddenEarly) {
  engine::ui::UiSystem::current().setScreenSize(engine::Vec2(750, 1335));
  Common::ImageDialog* dialog = Common::ImageDialog::Build();
  ASSERT_NE(dialog, nullptr);
  int first = 0, second = 0;
  dialog->Show({}, "GET!!", "Igloo", 0, [&first] { ++first; });
  // At this moment the first message is fully shown but its time is not up, so the second Show
  // interrupts a running one.
  seconds(1.5);
  dialog->Show({}, "GET!!!", "Rare coins", 0, [&second] { ++second; });
  // The first one's time is up: its callback runs, but the second message stays.
  seconds(1.5);
  // Three seconds have passed since the first Show but only 1.5 since the second. The first run
  // ends with its callback and must leave the dialog to the newer message.
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_FLOAT_EQ(dialog->Alpha(), 1.0f);
  EXPECT_EQ(dialog->descriptionText->text(), "Rare coins");
  // Brings the second message to 3.5 seconds, past its own end. Each callback has then run exactly
  // once.
  seconds(2.0);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST(RichTextNames, ANameWithMarkupIsShownExactlyAsTyped) {
  // The names include a closing noparse tag and an unclosed colour tag, which could end the
  // escaping early or spill over into the text that follows.
  for (const char* name : {"<size=300>", "<sprite=\"coin01ui\" index=0>", "a</noparse><size=9>b", "<color=red>Pipo",
                           "ペン<br>ギン", "Bob"}) {
    const std::string escaped = engine::ui::escapeRichText(name);
    EXPECT_EQ(engine::ui::plainRichText(escaped), name) << escaped;
    // Markup added after the name still works: the size tags vanish from the plain text while the
    // tags inside the name remain.
    EXPECT_EQ(engine::ui::plainRichText(escaped + " <size=20>Lv.3</size>"), std::string(name) + " Lv.3");
  }
}

}  // namespace
