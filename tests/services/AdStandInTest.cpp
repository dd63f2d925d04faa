/*
 * Drives the ad units in a world that steps frame by frame and compares the events they raise. A
 * test adjusts the network's settings, creates a unit whose events are collected in `heard`, lets
 * frames pass and then checks kinds, frames, codes or what a recording presenter was shown. Frames
 * stand for time at 60 a second, so a load of half a second is due after 30. The network belongs
 * to the world, so a test that resets the world has to apply its settings again. The last test
 * needs no world and checks how settings are parsed.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/AdUnits.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// One event as it reached the callback, with the frame and the thread it arrived on, so that tests
// can check timing and delivery as well as order.
struct Heard {
  AdEventKind kind;
  std::int64_t frame;
  std::thread::id thread;
  int code;
  std::string error;
};

class AdStandInTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    AdHouseCard::setPresenter(nullptr);
    AdViewUnit::setPresenter(nullptr);
    // Quick, certain settings; each test changes what it is about.
    auto& s = network().settings();
    s = AdSettings::defaults();
    for (auto* u : {&s.rewarded, &s.banner, &s.native}) {
      // Equal bounds take chance out of the delay: each load lasts half a second.
      u->loadDelayMin = u->loadDelayMax = 0.5;
      u->eventDelay = 0;
    }
    s.rewarded.videoSeconds = 3;
    s.autoCloseSeconds = 0;
  }
  void TearDown() override {
    AdHouseCard::setPresenter(nullptr);
    AdViewUnit::setPresenter(nullptr);
    WorldFixture::TearDown();
  }
  // Looked up on each call, because some tests reset the world and a kept reference would then
  // point to the old network.
  AdNetwork& network() { return world().extension<AdNetwork>(); }
  template <class T>
  T& unit() {
    auto& u = SceneObject::create("ad").addComponent<T>();
    u.configure("ios-unit", "android-unit");
    // Copies the event into the fixture together with the frame and thread of the call. Units
    // created in one test share the list, which shows their events in the order of arrival.
    u.onEvent = [this](const AdEvent& e) {
      heard.push_back({e.kind, frame(), std::this_thread::get_id(), e.code, e.error});
    };
    return u;
  }
  std::vector<AdEventKind> kinds() const {
    std::vector<AdEventKind> out;
    for (const auto& h : heard) out.push_back(h.kind);
    return out;
  }
  // SetUp does not empty this list, so tests that call SetUp again clear it themselves.
  std::vector<Heard> heard;
};

TEST_F(AdStandInTest, EventsArriveOnTheMainThreadInOrderOnePerFrame) {
  auto& ad = unit<RewardedVideoAd>();
  frames(1);
  ad.load();
  // One frame short of the 30 that the load takes.
  frames(29);
  EXPECT_TRUE(heard.empty());  // the load takes half a second
  frames(1);
  ASSERT_EQ(kinds(), std::vector<AdEventKind>{AdEventKind::Loaded});
  EXPECT_TRUE(ad.isLoaded());

  // A zero-length video whose card closes at once: started, finished and closed all become due together.
  network().settings().rewarded.videoSeconds = 0;
  ad.play();
  frames(6);
  ASSERT_EQ(kinds(), (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::PlayStarted, AdEventKind::PlayFinished,
                                               AdEventKind::Closed}));
  // The events were due together, so a gap of exactly one frame shows that they are handed out one
  // at a time.
  EXPECT_EQ(heard[2].frame, heard[1].frame + 1);
  EXPECT_EQ(heard[3].frame, heard[2].frame + 1);
  for (const auto& h : heard) EXPECT_EQ(h.thread, std::this_thread::get_id());
  // The network has a thread of its own, which is why the check above, that callbacks run on the
  // test's thread, means something.
  EXPECT_NE(network().threadId(), std::this_thread::get_id());
  EXPECT_FALSE(ad.isLoaded());  // a video plays once
}

TEST_F(AdStandInTest, HonoursFillRateFailureCodesAndDelays) {
  struct Case {
    double fill, playFailure;
    int noFillCode;
    std::vector<AdEventKind> expected;
  };
  // Rates of 0 and 1 leave nothing to chance. With a fill rate of 0 the load fails with the given
  // code, and the play after it fails too, as nothing is loaded. In the last case the load
  // succeeds and the play itself is refused.
  const std::vector<Case> cases = {
      {1, 0, 5, {AdEventKind::Loaded, AdEventKind::PlayStarted}},
      {0, 0, 2, {AdEventKind::LoadFailed, AdEventKind::PlayFailed}},
      {1, 1, 5, {AdEventKind::Loaded, AdEventKind::PlayFailed}},
  };
  for (const auto& c : cases) {
    // Each case starts in a new world. SetUp then puts the quick settings back, and the values of
    // the case go on top, so the order of these calls matters.
    World::reset();
    SetUp();
    heard.clear();
    auto& s = network().settings().rewarded;
    s.fillRate = c.fill;
    s.playFailureRate = c.playFailure;
    s.noFillCode = c.noFillCode;
    s.playFailureCode = "no_house_ad";
    s.loadDelayMin = s.loadDelayMax = 1.0;
    auto& ad = unit<RewardedVideoAd>();
    ad.load();
    // The delay is one second here: nothing may arrive in 59 frames, and the load is answered in
    // the 60th.
    frames(59);
    EXPECT_TRUE(heard.empty()) << c.fill;
    frames(1);
    ad.play();
    frames(3);
    ASSERT_EQ(kinds(), c.expected) << c.fill << " " << c.playFailure;
    if (c.expected[0] == AdEventKind::LoadFailed) {
      EXPECT_EQ(heard[0].code, c.noFillCode);
    }
    if (c.playFailure > 0) {
      EXPECT_EQ(heard[1].error, "no_house_ad");
    }
    if (c.fill == 0) {
      EXPECT_EQ(heard[1].error, "not_loaded");
    }
  }
}

TEST_F(AdStandInTest, TheSameSeedGivesTheSameOutcomes) {
  auto run = [&] {
    World::reset();
    SetUp();
    auto& s = network().settings();
    s.seed = 42;
    // Called after the seed is written and before the first load, so that the draws of both runs
    // start from the same point.
    network().reseed();
    s.rewarded.fillRate = 0.5;
    s.rewarded.loadDelayMin = 0.2;
    s.rewarded.loadDelayMax = 1.0;
    auto& ad = unit<RewardedVideoAd>();
    std::vector<std::pair<AdEventKind, std::int64_t>> out;
    for (int i = 0; i < 12; ++i) {
      heard.clear();
      // The wait below ends with either outcome, since a load that is not filled reports
      // LoadFailed. The frame is kept along with the kind, so the two runs must agree on the
      // random delays too.
      ad.load();
      while (heard.empty()) frames(1);
      out.emplace_back(heard[0].kind, heard[0].frame);
    }
    return out;
  };
  auto first = run(), second = run();
  EXPECT_EQ(first, second);
  int filled = 0;
  for (auto& [kind, when] : first) filled += kind == AdEventKind::Loaded;
  // If all twelve loads had ended alike, equal runs would say little about the seed, so both
  // outcomes have to occur.
  EXPECT_GT(filled, 0);
  EXPECT_LT(filled, 12);
}

TEST_F(AdStandInTest, ANewLoadReplacesTheOneOnItsWay) {
  auto& ad = unit<RewardedVideoAd>();
  ad.load();
  frames(15);
  ad.load();
  frames(60);
  EXPECT_EQ(kinds(), std::vector<AdEventKind>{AdEventKind::Loaded});
  // The second request was made at frame 15 and takes 30 frames. The first would have been due at
  // frame 30, and no event came from it.
  EXPECT_EQ(heard[0].frame, 45);  // half a second after the second request
}

// Keeps a copy of each view it is given and the close callback, which a test calls in place of the
// player's tap. The first view comes through show, later ones through update.
class RecordingCard : public AdCardPresenter {
 public:
  void show(const AdCardView& v, std::function<void()> c) override {
    views.push_back(v);
    close = std::move(c);
  }
  void update(const AdCardView& v) override { views.push_back(v); }
  void hide() override { hidden = true; }
  std::vector<AdCardView> views;
  std::function<void()> close;
  bool hidden = false;
};

TEST_F(AdStandInTest, TheHouseCardCountsDownAndClosesOnlyWhenTheCountdownIsOver) {
  auto card = std::make_shared<RecordingCard>();
  AdHouseCard::setPresenter(card);
  auto& ad = unit<RewardedVideoAd>();
  ad.load();
  // The load is done after 30 frames; the video is started one frame later, at frame 31.
  frames(31);
  ad.play();
  ASSERT_TRUE(ad.card().isOpen());
  ASSERT_EQ(card->views.size(), 1u);
  EXPECT_EQ(card->views[0].secondsLeft, 3);
  EXPECT_FALSE(card->views[0].closable);
  EXPECT_EQ(card->views[0].title, network().settings().cardTitle);
  seconds(1.5);
  card->close();  // too early: nothing happens
  EXPECT_TRUE(ad.card().isOpen());
  seconds(2);
  std::vector<int> countdown;
  // In 3.5 seconds the card was given four views, one for each whole second left and not one for
  // each frame.
  for (const auto& v : card->views) countdown.push_back(v.secondsLeft);
  EXPECT_EQ(countdown, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_TRUE(card->views.back().closable);
  // autoCloseSeconds is 0 here as in the first test. There, with no presenter, the card closed by
  // itself; with a presenter it stays open until close is called.
  seconds(5);
  EXPECT_TRUE(ad.card().isOpen());  // a player's card waits for the player
  card->close();
  EXPECT_TRUE(card->hidden);
  frames(2);
  EXPECT_EQ(kinds(), (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::PlayStarted, AdEventKind::PlayFinished,
                                               AdEventKind::Closed}));
  // The reward (finish) came when the countdown ended, the close only when the player closed.
  EXPECT_GE(heard[2].frame, 31 + 180);
  // The video started at frame 31 and its 3 seconds are 180 frames, so the finish is due from
  // frame 211 on, with a few frames allowed for delivery.
  EXPECT_LT(heard[2].frame, 31 + 185);
  // The card was left open for 5 more seconds, which are 300 frames.
  EXPECT_GE(heard[3].frame, heard[2].frame + 300);
}

// Records the calls for banner and native units alike. The hides are counted together, whichever
// unit they are for.
class RecordingView : public AdViewPresenter {
 public:
  void show(const std::string& id, const AdRect& r, bool video) override { shows.push_back({id, r, video}); }
  void hide(const std::string&) override { ++hides; }
  struct Shown {
    std::string id;
    AdRect rect;
    bool video;
  };
  std::vector<Shown> shows;
  int hides = 0;
};

TEST_F(AdStandInTest, BannersShowUntilHiddenAndNativeVideosFinish) {
  auto view = std::make_shared<RecordingView>();
  AdViewUnit::setPresenter(view);
  network().settings().native.videoSeconds = 1;
  auto& banner = unit<BannerAd>();
  auto& native = unit<NativeAd>();
  banner.setViewRect({110, 1200, 320, 50});
  banner.load();
  native.load();
  frames(31);
  banner.play();
  native.play();
  // The banner now has its start and this click to report, and a unit reports one event per frame.
  // The native unit's start therefore arrives between the two.
  banner.click();
  // Longer than the 60 frames of the native video, which reports its finish. The banner reports
  // none and stays shown.
  frames(90);
  ASSERT_EQ(view->shows.size(), 2u);
  EXPECT_EQ(view->shows[0].rect.y, 1200);
  EXPECT_FALSE(view->shows[0].video);
  EXPECT_TRUE(view->shows[1].video);
  // Both units speak each frame: the banner (updated first) before the native unit.
  EXPECT_EQ(kinds(),
            (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Loaded, AdEventKind::PlayStarted,
                                      AdEventKind::PlayStarted, AdEventKind::Clicked, AdEventKind::PlayFinished}));
  EXPECT_TRUE(banner.isShown());

  // A native video hidden before its end never reports a finish.
  heard.clear();
  native.load();
  frames(31);
  native.play();
  frames(10);
  native.hide();
  // The video was hidden after 10 of its 60 frames, so these 90 run well past the point where it
  // would have finished.
  frames(90);
  EXPECT_EQ(kinds(), (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::PlayStarted}));
  // The one hide is the native unit's; the banner was not hidden at any point.
  EXPECT_EQ(view->hides, 1);
}

TEST(AdSettingsTest, TheAuthoredSettingsReadAndBadOnesFallBack) {
  std::string error;
  // Each section names just some of its fields. The rest keep their defaults, as the native
  // section shows, which the text leaves out.
  auto s = AdSettings::parse(
      "seed: 9\nrewardedVideo: {fillRate: 0.25, loadDelaySeconds: [1, 3], noFillCode: 2, videoSeconds: 30}\n"
      "banner: {playFailureRate: 1, playFailureCode: gone}\ncard: {autoCloseSeconds: 2}\n",
      error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(s.seed, 9u);
  EXPECT_EQ(s.rewarded.fillRate, 0.25);
  EXPECT_EQ(s.rewarded.loadDelayMin, 1);
  EXPECT_EQ(s.rewarded.loadDelayMax, 3);
  EXPECT_EQ(s.rewarded.noFillCode, 2);
  EXPECT_EQ(s.rewarded.videoSeconds, 30);
  EXPECT_EQ(s.banner.playFailureRate, 1);
  EXPECT_EQ(s.banner.playFailureCode, "gone");
  EXPECT_EQ(s.autoCloseSeconds, 2);
  EXPECT_EQ(s.native.fillRate, 1);  // untouched

  // The same error string is passed again: it was empty after the good text and must now be
  // filled. The settings returned are still usable, with the default fill rate.
  auto bad = AdSettings::parse("rewardedVideo: {fillRate: [", error);
  EXPECT_NE(error, "");
  EXPECT_EQ(bad.rewarded.fillRate, AdSettings::defaults().rewarded.fillRate);

  // Reads the authored settings, so changing the video length there means changing the 15 below as
  // well.
  auto authored = AdSettings::load();
  EXPECT_EQ(authored.rewarded.videoSeconds, 15);
  EXPECT_GT(authored.rewarded.fillRate, 0);
}

}  // namespace
