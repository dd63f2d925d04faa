// The rewarded video manager against the stand-in: when loads are asked and answered, the retry rule,
// and what each way a play can end reports.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/BrellixIdDefine.h"
#include "ads/SDKManagerBrellixBase.h"
#include "ads/SDKManagerBrellixMovieReward.h"
#include "engine/core/Log.h"
#include "tests/ads/AdsFixture.h"

using SDKManagerBrellix::AdPlatform;
using SDKManagerBrellix::SDKManagerBrellixBase;
using SDKManagerBrellix::SDKManagerBrellixMovieReward;

namespace {

struct Heard {
  int successes = 0;
  std::vector<std::string> failures;
};

class MovieRewardTest : public waddle::test::AdsFixture {
 protected:
  SDKManagerBrellixMovieReward& manager() { return SDKManagerBrellixMovieReward::Instance(); }
  SDKManagerBrellixMovieReward& ready() {
    auto& m = manager().Init("ios-unit", "android-unit");
    m.Load(0);
    runUntil([&] { return m.IsReady(); }, 5);
    EXPECT_TRUE(m.IsReady());
    return m;
  }
  void play(Heard& heard) {
    manager().Play([&heard] { ++heard.successes; }, [&heard](const std::string& e) { heard.failures.push_back(e); });
  }
};

TEST(SDKManagerBrellixBase, FinalLoadCodesFollowThePlatform) {
  struct Case {
    int code;
    AdPlatform platform;
    bool retried;
  };
  const Case cases[] = {{400, AdPlatform::IOS, false}, {999, AdPlatform::IOS, false}, {2, AdPlatform::IOS, true},
                        {5, AdPlatform::IOS, true},    {2, AdPlatform::Android, false}, {3, AdPlatform::Android, false},
                        {5, AdPlatform::Android, true}, {400, AdPlatform::Android, true}};
  for (const auto& c : cases)
    EXPECT_EQ(SDKManagerBrellixBase::IsRetryLoad(c.code, c.platform), c.retried)
        << c.code << (c.platform == AdPlatform::IOS ? " iOS" : " Android");
  // The stand-in stands for the Android SDK.
  EXPECT_EQ(SDKManagerBrellixBase::CurrentPlatform, AdPlatform::Android);
}

TEST(BrellixIdDefine, TheAuthoredUnitsAre24HexDigitsAndAllDifferent) {
  using Common::BrellixIdDefine;
  const std::string ids[] = {BrellixIdDefine::MovieRewardIOS(), BrellixIdDefine::MovieRewardAndroid(),
                             BrellixIdDefine::BannerIOS(),      BrellixIdDefine::BannerAndroid(),
                             BrellixIdDefine::NativeIOS(),      BrellixIdDefine::NativeAndroid()};
  for (std::size_t i = 0; i < std::size(ids); ++i) {
    EXPECT_TRUE(BrellixIdDefine::IsUnitId(ids[i])) << ids[i];
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]);
  }
  for (const char* bad : {"", "5fa1c0de7e2b94d3a6c81f2", "5fa1c0de7e2b94d3a6c81f200", "5fa1c0de7e2b94d3a6c81f2g"})
    EXPECT_FALSE(BrellixIdDefine::IsUnitId(bad)) << bad;
}

TEST_F(MovieRewardTest, ErrorMessagesAndDebugLines) {
  auto& m = manager();
  m.SetErrorMessage(-90);
  EXPECT_EQ(m.ErrorMessage(), "error : -90");
  m.SetErrorMessage("house_ad_unavailable");
  EXPECT_EQ(m.ErrorMessage(), "error : house_ad_unavailable");
  m.DebugLog("quiet {0}", {"line"});
  EXPECT_FALSE(engine::Log::contains("quiet line"));
  m.SetDebugLog(true).DebugLog("load {0} of {1}, {0} again", {"one", "two"});
  EXPECT_TRUE(engine::Log::contains("SDKManagerBrellixMovieReward load one of two, one again"));
}

TEST_F(MovieRewardTest, ALoadWaitsItsDelaysAndTheVideoIsReadyWhenTheSdkSaysSo) {
  struct Case {
    float delay;
  };
  for (const Case c : {Case{0}, Case{1.5f}}) {
    SCOPED_TRACE(c.delay);
    SetUp();
    auto& m = manager().Init("ios-unit", "android-unit");
    EXPECT_FALSE(m.IsReady());
    const double start = now();
    m.Load(c.delay);
    const double asked = runUntil([&] { return m.GetCounts().loads == 1; });
    EXPECT_NEAR(asked, 0.22 + c.delay, 1.5 / 60);
    EXPECT_FALSE(m.IsReady());
    runUntil([&] { return m.IsReady(); });
    // The stand-in answers after its delay; the pump hands the answer over on the frame it arrives.
    EXPECT_NEAR(now() - start, 0.22 + c.delay + kLoadSeconds, 2.5 / 60);
  }
}

TEST_F(MovieRewardTest, AnUnfilledLoadIsRetriedUnlessItsCodeIsFinal) {
  struct Case {
    int code;
    bool retried;
  };
  for (const Case c : {Case{5, true}, Case{2, false}, Case{3, false}}) {
    SCOPED_TRACE(c.code);
    SetUp();
    network().settings().rewarded.noFillCode = c.code;
    network().settings().rewarded.outcome = engine::AdOutcome::NoFill;
    auto& m = manager().Init("ios-unit", "android-unit");
    Heard heard;
    m.Load(0);
    // A play asked meanwhile fails at once as not ready and asks again.
    seconds(0.1);
    play(heard);
    ASSERT_EQ(heard.failures, std::vector<std::string>{"error : -90"});
    seconds(0.22 + kLoadSeconds + 0.1);
    EXPECT_EQ(m.GetCounts().loads, 1);
    EXPECT_EQ(m.ErrorMessage(), "error : " + std::to_string(c.code));
    // A retry comes 2.2 s + 0.22 s after the failure.
    seconds(2.42 - 0.15);
    EXPECT_EQ(m.GetCounts().loads, 1);
    seconds(0.2);
    EXPECT_EQ(m.GetCounts().loads, c.retried ? 2 : 1);
    seconds(10);
    EXPECT_FALSE(m.IsReady());
    EXPECT_EQ(m.GetCounts().loads > 3, c.retried);
    // Every failure reported counts, the preparation failures too.
    EXPECT_GE(m.GetCounts().failures, m.GetCounts().loads);
    EXPECT_LE(m.GetCounts().failures, 1 + m.GetCounts().loads);
    EXPECT_EQ(heard.failures.size(), 1u);  // the play's handler heard its own failure only

    network().settings().rewarded.outcome = engine::AdOutcome::Normal;
    if (!c.retried) m.Load(0);
    runUntil([&] { return m.IsReady(); }, 5);
    EXPECT_TRUE(m.IsReady());
  }
}

TEST_F(MovieRewardTest, EachWayAPlayEndsReportsOnceAndTheNextVideoLoads) {
  struct Case {
    engine::AdOutcome outcome;
    std::optional<std::string> failure;  // none: success
  };
  const Case cases[] = {{engine::AdOutcome::Normal, std::nullopt},
                        {engine::AdOutcome::PlayFail, "error : house_ad_unavailable"},
                        {engine::AdOutcome::CloseEarly, "error : -91"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::adOutcomeName(c.outcome));
    SetUp();
    auto& m = ready();
    network().settings().rewarded.outcome = c.outcome;
    Heard heard;
    play(heard);
    EXPECT_EQ(m.GetCounts().plays, 1);
    // The video is spent from the moment it plays.
    EXPECT_FALSE(m.IsReady());
    const double ended = runUntil([&] { return heard.successes + heard.failures.size() > 0; }, 10);
    if (c.outcome == engine::AdOutcome::Normal) {
      // Success only once the video has run to its end.
      EXPECT_GE(ended, kVideoSeconds);
    }
    seconds(kVideoSeconds + 2);  // the close that follows a finish reports nothing more
    EXPECT_EQ(heard.successes, c.failure ? 0 : 1);
    EXPECT_EQ(heard.failures, c.failure ? std::vector<std::string>{*c.failure} : std::vector<std::string>{});
    EXPECT_EQ(m.GetCounts().successes, c.failure ? 0 : 1);
    EXPECT_EQ(m.GetCounts().failures, c.failure ? 1 : 0);
    // A new video loaded after the end, whatever the end was.
    EXPECT_EQ(m.GetCounts().loads, 2);
    EXPECT_TRUE(m.IsReady());
    EXPECT_FALSE(m.IsPlaying());
  }
}

TEST_F(MovieRewardTest, NoVideoIsReportedReadyBetweenAFailedPlayAndTheNextLoad) {
  auto& m = ready();
  network().settings().rewarded.outcome = engine::AdOutcome::CloseEarly;
  Heard heard;
  play(heard);
  network().settings().rewarded.outcome = engine::AdOutcome::Normal;
  while (heard.failures.empty() && now() < 10) {
    EXPECT_FALSE(m.IsReady());
    frames(1);
  }
  ASSERT_EQ(heard.failures.size(), 1u);
  // Until the new load is answered the manager says no; a play meanwhile is refused at once.
  EXPECT_FALSE(m.IsReady());
  Heard second;
  play(second);
  EXPECT_EQ(second.failures, std::vector<std::string>{"error : -90"});
  runUntil([&] { return m.IsReady(); }, 5);
  Heard third;
  play(third);
  runUntil([&] { return third.successes > 0; }, 10);
  EXPECT_EQ(third.successes, 1);
}

TEST_F(MovieRewardTest, APlayAskedDuringAVideoTakesOverItsHandlers) {
  auto& m = ready();
  Heard first, second;
  play(first);
  seconds(1);
  play(second);
  EXPECT_EQ(m.GetCounts().plays, 1);
  seconds(kVideoSeconds + 2);
  EXPECT_EQ(first.successes + first.failures.size(), 0u);
  EXPECT_EQ(second.successes, 1);
  EXPECT_TRUE(second.failures.empty());
}

TEST_F(MovieRewardTest, EventsAreHandledOneAFrameInArrivalOrder) {
  auto& m = manager().Init("ios-unit", "android-unit");
  frames(1);
  Heard heard;
  play(heard);  // not ready: fails at once and asks for a load
  heard.failures.clear();
  m.Load(10);   // keep the load out of the way
  m.OnPrepareFailure("android-unit", 3);
  m.OnPrepareSuccess("android-unit", true);
  EXPECT_EQ(m.QueuedEvents(), 2u);
  frames(1);
  EXPECT_EQ(m.QueuedEvents(), 1u);
  EXPECT_EQ(m.ErrorMessage(), "error : 3");
  EXPECT_FALSE(m.IsReady());
  frames(1);
  EXPECT_EQ(m.QueuedEvents(), 0u);
  EXPECT_TRUE(m.IsReady());
}

TEST_F(MovieRewardTest, InitRunsOncePerProcessAndIsKeptAcrossScenes) {
  auto& m = manager().Init("a", "b");
  auto* sdk = m.Sdk();
  m.Init("c", "d");
  EXPECT_EQ(m.Sdk(), sdk);
  EXPECT_EQ(sdk->unitId(), "b");
  EXPECT_EQ(m.object().name(), "SDKManagerBrellixMovieReward");
  EXPECT_EQ(&SDKManagerBrellixMovieReward::Instance(), &m);
  EXPECT_TRUE(m.object().survivesSceneChanges());
}

}  // namespace
