// The banner manager's load cycle against the stand-in: placement, the 22 s rotation, stops during
// loads, load and play errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/SDKManagerBrellixBanner.h"
#include "tests/ads/AdsFixture.h"

using SDKManagerBrellix::SDKManagerBrellixBanner;
using BannerState = SDKManagerBrellix::SDKManagerBrellixBanner::State;

namespace {

// Records what the manager reports through the three handlers of Show, so a test can check that a
// report came and also that it came once.
class BannerTest : public waddle::test::AdsFixture {
 protected:
  SDKManagerBrellixBanner& banner() {
    auto& b = SDKManagerBrellixBanner::Instance();
    // The first call sets the banner up; later calls find the state moved on and leave it alone. A
    // test that needs the manager before Init must go to Instance() itself.
    if (b.CurrState() == BannerState::WaitingReadySDK) b.SetConfigAsFooter().Init("ios-banner", "android-banner");
    return b;
  }
  void show() {
    banner().Show([this] { finished++; }, [this] { clicks++; }, [this](const std::string& e) { failures.push_back(e); });
  }
  bool shown() { return banner().Sdk()->isShown(); }
  int finished = 0, clicks = 0;
  std::vector<std::string> failures;
};

TEST_F(BannerTest, AFooterBannerIs320By50UnitsCentredOnTheBottomEdge) {
  struct Case {
    engine::Vec2 screen;
    engine::AdRect expected;  // origin top left
  };
  // At 540 by 960 a unit is 1.5 pixels: the banner is 480 by 75, x = (540 - 480) / 2 = 30 and y =
  // 960 - 75 = 885. The other two screens have units of 3 and 1 pixels.
  const Case cases[] = {{{540, 960}, {30, 885, 480, 75}}, {{1080, 1920}, {60, 1770, 960, 150}}, {{360, 640}, {20, 590, 320, 50}}};
  for (const auto& c : cases) {
    engine::ui::UiSystem::current().setScreenSize(c.screen);
    auto& b = SDKManagerBrellixBanner::Instance();
    b.SetConfigAsFooter();
    const auto r = SDKManagerBrellixBanner::FooterRect(b.GetConfig().BannerSize, c.screen);
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.screen.x;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.screen.x;
    EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.screen.x;
    EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.screen.x;
  }
  // Without SetConfigAsFooter the size is 320 by 50 pixels.
  EXPECT_EQ(SDKManagerBrellixBanner::Config{}.BannerSize, engine::Vec2(320, 50));
}

TEST_F(BannerTest, AShownBannerRotatesEvery22Seconds) {
  show();
  EXPECT_EQ(banner().CurrState(), BannerState::WaitingLoadCall);
  runUntil([&] { return shown(); }, 5);
  ASSERT_TRUE(shown());
  const double firstAt = now();
  EXPECT_EQ(banner().CurrState(), BannerState::WaitingPlayCall);
  EXPECT_EQ(banner().Loads(), 1);
  EXPECT_EQ(banner().Shows(), 1);
  const auto& r = banner().Sdk()->viewRect();
  EXPECT_FLOAT_EQ(r.y, 885);

  // Hidden after 22 s, the next one loads and shows.
  seconds(22 - 2.0 / 60);
  // Two frames short of 22 s the first banner must still be up.
  EXPECT_TRUE(shown());
  runUntil([&] { return !shown(); }, 1);
  EXPECT_NEAR(now() - firstAt, 22, 1.5 / 60);
  runUntil([&] { return shown(); }, 5);
  EXPECT_EQ(banner().Shows(), 2);
  EXPECT_EQ(banner().Loads(), 2);
  const double secondAt = now();
  // From one showing to the next is the 22 s plus the half-second load; five frames of slack cover
  // the steps between the states.
  EXPECT_NEAR(secondAt - firstAt, 22 + kLoadSeconds, 5.0 / 60);

  // Show again: the first rotation is replaced, one rotation goes on.
  show();
  seconds(60);
  const int shows = banner().Shows();
  // Two showings came before. At about 22.5 s a cycle, 60 s has room for two or three more, while
  // a leftover first rotation would add showings of its own.
  EXPECT_GE(shows, 4);
  EXPECT_LE(shows, 5);
  EXPECT_TRUE(failures.empty());

  banner().Stop();
  EXPECT_FALSE(shown());
  EXPECT_EQ(banner().CurrState(), BannerState::WaitingLoadCall);
  // More than two cycles long, so a rotation that outlived Stop would have shown a banner by now.
  seconds(50);
  EXPECT_EQ(banner().Shows(), shows);
  EXPECT_FALSE(shown());
}

TEST_F(BannerTest, AStopDuringALoadWaitsForItAndNothingShowsAfterwards) {
  show();
  runUntil([&] { return banner().CurrState() == BannerState::WaitingLoadDone; }, 2);
  banner().Stop();
  // A load under way is not cut short: the stop is held in this flag, which falls when the load
  // has answered.
  EXPECT_TRUE(banner().IsKillProcess());
  runUntil([&] { return !banner().IsKillProcess(); }, 2);
  EXPECT_EQ(banner().CurrState(), BannerState::WaitingLoadCall);
  seconds(5);
  EXPECT_FALSE(shown());
  EXPECT_EQ(banner().Shows(), 0);
}

TEST_F(BannerTest, LoadErrorsRetryAfterTheReloadDelay) {
  for (float delay : {2.2f, 0.5f}) {
    SCOPED_TRACE(delay);
    // Starts the pass with fresh settings and a manager that counts from zero; the waits for one
    // and two loads below depend on it.
    SetUp();
    network().settings().banner.outcome = engine::AdOutcome::NoFill;
    banner().SetReloadDelay(delay);
    show();
    runUntil([&] { return banner().Loads() == 1; }, 2);
    // The state is WaitingLoadCall before the load as well as after its failure, so the load has
    // to be counted first or this wait would end at once.
    runUntil([&] { return banner().CurrState() == BannerState::WaitingLoadCall; }, 2);
    const double failedAt = now();
    EXPECT_EQ(banner().ErrorMessage(), "error : 5");
    runUntil([&] { return banner().Loads() == 2; }, 5);
    // The reload's own two frames for a fresh view.
    EXPECT_NEAR(now() - failedAt, delay + 2.0 / 60, 1.5 / 60);
    EXPECT_FALSE(banner().IsReady());
    network().settings().banner.outcome = engine::AdOutcome::Normal;
    // Even if the load under way still fails, 5 s has room for one more delay and load: 2.2 + 0.5
    // s.
    runUntil([&] { return shown(); }, 5);
    EXPECT_TRUE(shown());
  }
}

TEST_F(BannerTest, APlayErrorReportsOnceAndLeavesNothingReady) {
  network().settings().banner.outcome = engine::AdOutcome::PlayFail;
  show();
  runUntil([&] { return !failures.empty(); }, 5);
  // Runs on past the first report so that a second one would show up in the list compared below.
  seconds(1);
  EXPECT_EQ(failures, std::vector<std::string>{"error : house_ad_unavailable"});
  EXPECT_FALSE(banner().IsReady());
  EXPECT_FALSE(shown());
  // The rotation brings the next banner.
  network().settings().banner.outcome = engine::AdOutcome::Normal;
  // The rotation's 22 s and the half-second load fit within the 25 s.
  runUntil([&] { return shown(); }, 25);
  EXPECT_TRUE(shown());
}

TEST_F(BannerTest, NothingMovesBeforeInit) {
  auto& b = SDKManagerBrellixBanner::Instance();
  b.Stop();
  b.Load(0);
  b.Show(nullptr, nullptr, nullptr);
  // Twice the load time, so a load begun without Init would have been counted.
  seconds(1);
  EXPECT_EQ(b.CurrState(), BannerState::WaitingReadySDK);
  EXPECT_FALSE(b.IsKillProcess());
  EXPECT_EQ(b.Loads(), 0);
}

}  // namespace
