// The rules behind a video present: the two accumulated chances and the rank they decide, and the pacing of
// the present button (nine a day, growing waits, the count of the first present after midnight).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/money/MoneyManager.h"
#include "economy/reward/AdRewardGetChecker.h"
#include "economy/reward/ExpectedValManager.h"
#include "economy/reward/PresentRankRule.h"
#include "economy/reward/RewardDataBase.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/time/TimeManager.h"
#include "tests/simulation/SimFixture.h"

using Common::AdRewardGetChecker;
using Common::ExpectedValManager;
using Common::PresentRankRule;
using Common::RewardDataBase;
using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;

namespace {

class PresentPacingTest : public waddle::test::SimFixture {
 protected:
  // The base fixture has to be ready before the two managers are created, and both must exist
  // before a test body reaches them through Instance().
  void SetUp() override {
    SimFixture::SetUp();
    ExpectedValManager::Create(false);
    AdRewardGetChecker::Create(false);
  }
  // The fallback of -99 lies outside the values these tests store, so a missing key cannot pass
  // for the 0 that a hit writes.
  static float stored(std::string_view key) { return SaveManager::Instance().LoadFloat(key, -99.0f); }
  static bool has(std::string_view key) { return SaveManager::Instance().HasKey(key); }
  // Each list holds a single filler record, so a draw from it has only one possible outcome and
  // its count names the table: 1 for B, 2 for A, 3 for S, and 60 for the fixed coins. Init comes
  // last because it has to see the finished lists.
  RewardDataBase& tables() {
    auto& db = engine::SceneObject::create("Rewards").addComponent<RewardDataBase>();
    auto coin = [](float rate, int count) {
      RewardDataBase::RewardParam p;
      p.perRate = rate;
      p.coinType = Common::MoneyManager::CoinType::Normal;
      p.count = count;
      return p;
    };
    db.oneNormalEgg.type = RewardDataBase::Type::Egg;
    db.oneNormalEgg.count = 1;
    db.decidedNormalCoin = coin(0, 60);
    db.List_B = {coin(-1, 1)};
    db.List_A = {coin(-1, 2)};
    db.List_S = {coin(-1, 3)};
    db.Init();
    return db;
  }
  static void storeCount(int n) { SaveManager::Instance().SaveInt(SaveKeyDefine::KEY_AD_REWARD_GET_COUNT_ONEDAY, n); }
  // Falls back to -1, so a count that was never saved differs from a saved 0.
  static int count() { return SaveManager::Instance().LoadInt(SaveKeyDefine::KEY_AD_REWARD_GET_COUNT_ONEDAY, -1); }
};

TEST_F(PresentPacingTest, AFreshPlayersFirstAChecksCannotHitAndAHitStartsAgainFromZero) {
  auto& e = ExpectedValManager::Instance();
  EXPECT_FALSE(e.IsDecideGetA());  // 0.4 is below the cut
  // A missing key counts as 0.4, and each miss adds 0.1, which gives the 0.5 stored here.
  EXPECT_FLOAT_EQ(stored(SaveKeyDefine::KEY_REWARD_A_EXPECTED_VAL), 0.5f);
  EXPECT_FALSE(has(SaveKeyDefine::KEY_REWARD_S_EXPECTED_VAL));
  // 9.0 always hits: A is taken and stores 0; S is not touched.
  SaveManager::Instance().SaveFloat(SaveKeyDefine::KEY_REWARD_A_EXPECTED_VAL, 9.0f);
  EXPECT_TRUE(e.IsDecideGetA());
  EXPECT_EQ(stored(SaveKeyDefine::KEY_REWARD_A_EXPECTED_VAL), 0.0f);
  // After a hit, five checks cannot hit.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(e.IsDecideGetA()) << i;
  // The sum restarts at 0 and grows by 0.1 five times. The checks see 0, 0.1, 0.2, 0.3 and 0.4,
  // and 0.5 is what the sixth would see. Repeated float addition needs the small tolerance.
  EXPECT_NEAR(stored(SaveKeyDefine::KEY_REWARD_A_EXPECTED_VAL), 0.5f, 1e-6f);
  // S: ten checks below the cut from a fresh start.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(e.IsDecideGetS()) << i;
  // S starts from 0 and gains 0.078 for each miss, so ten misses give 0.78.
  EXPECT_NEAR(stored(SaveKeyDefine::KEY_REWARD_S_EXPECTED_VAL), 0.78f, 1e-5f);
}

TEST_F(PresentPacingTest, AStoredChanceThatIsNoFiniteNumberReadsAsItsDefault) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    SaveManager::Instance().SaveFloat(SaveKeyDefine::KEY_REWARD_A_EXPECTED_VAL, bad);
    // The bad value is replaced by the default of 0.4, so the check misses and stores 0.5. Used as
    // it stands, positive infinity would exceed any cut, and NaN would stay NaN however much was
    // added to it.
    EXPECT_FALSE(ExpectedValManager::Instance().IsDecideGetA());
    EXPECT_FLOAT_EQ(stored(SaveKeyDefine::KEY_REWARD_A_EXPECTED_VAL), 0.5f) << bad;
  }
}

TEST_F(PresentPacingTest, TheRankRuleGivesEggsToSmallColoniesCoinsToEmptyPursesAndElseAThenSThenB) {
  auto& db = tables();
  struct Case {
    int pens, coins;
    float a, s;
    PresentRankRule::Rank rank;
    int count;
    bool rare;
  };
  using R = PresentRankRule::Rank;
  // The rows sit on the limits: 4 pens get an egg but 5 do not, and 19 coins get coins but 20 do
  // not. Chances of 9.0 would hit if they were asked, so the first two rows also show that the
  // safety presents come first. In the third row both would hit and A wins.
  const Case cases[] = {
      {4, 5000, 9.0f, 9.0f, R::Egg, 1, false},  {5, 19, 9.0f, 9.0f, R::Coin, 60, false},
      {5, 20, 9.0f, 9.0f, R::A, 2, true},       {5, 20, 0.0f, 9.0f, R::S, 3, true},
      {5, 20, 0.0f, 0.0f, R::B, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rank));
    SaveManager::Instance().SaveFloat(SaveKeyDefine::KEY_REWARD_A_EXPECTED_VAL, c.a);
    SaveManager::Instance().SaveFloat(SaveKeyDefine::KEY_REWARD_S_EXPECTED_VAL, c.s);
    auto r = PresentRankRule::Decide(db, c.pens, c.coins);
    EXPECT_EQ(r.rank, c.rank);
    EXPECT_EQ(r.reward.count, c.count);
    // B decides isRare by chance, so a single draw proves nothing; the loop further down measures
    // it instead.
    if (c.rank != R::B) {
      EXPECT_EQ(r.isRare, c.rare);
    }
    // The safety presents leave both chances alone; an A hit leaves S alone.
    const bool safety = c.rank == R::Egg || c.rank == R::Coin;
    // A miss on A adds 0.1, also when the present then turns out to be S or B. In the S row A goes
    // from 0 to 0.1 while S falls from 9.0 to 0.
    EXPECT_FLOAT_EQ(stored(SaveKeyDefine::KEY_REWARD_A_EXPECTED_VAL), safety ? c.a : c.rank == R::A ? 0.0f : c.a + 0.1f);
    EXPECT_FLOAT_EQ(stored(SaveKeyDefine::KEY_REWARD_S_EXPECTED_VAL),
                    safety || c.rank == R::A ? c.s : c.rank == R::S ? 0.0f : c.s + 0.078f);
  }
  // A plain B present shows as rare about half the time.
  int rare = 0;
  for (int i = 0; i < 400; ++i) {
    // Both chances go back to zero in each round. Otherwise the misses would add up and some
    // rounds would end in A or S instead of B.
    SaveManager::Instance().SaveFloat(SaveKeyDefine::KEY_REWARD_A_EXPECTED_VAL, 0.0f);
    SaveManager::Instance().SaveFloat(SaveKeyDefine::KEY_REWARD_S_EXPECTED_VAL, 0.0f);
    rare += PresentRankRule::Decide(db, 10, 100).isRare ? 1 : 0;
  }
  // At even odds 400 rounds give 200 on average with a standard deviation of 10, so the limits of
  // 140 and 260 lie six deviations away.
  EXPECT_GT(rare, 140);
  EXPECT_LT(rare, 260);
}

TEST_F(PresentPacingTest, EachPresentOfTheDayWaitsLongerAndTheNinthUsesTheDayUp) {
  auto& checker = AdRewardGetChecker::Instance();
  EXPECT_TRUE(checker.CanPushBtn());
  EXPECT_FALSE(checker.IsSavedLastDate());
  // Minutes to wait after the first to the eighth present. They add up to 454, a little over seven
  // and a half hours, so the run has to start early enough to stay within one calendar day.
  const int waits[] = {1, 1, 2, 5, 13, 55, 144, 233};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    checker.SaveUserGetAdReward();
    EXPECT_EQ(count(), i + 1);
    if (i < 8) {
      // The wait has not passed yet at this point, so CanPushBtn answers only whether the day
      // still has presents left. The moment of the next one comes from CanPushDateTime.
      ASSERT_TRUE(checker.CanPushBtn());
      const auto at = checker.CanPushDateTime();
      EXPECT_EQ(std::chrono::duration_cast<std::chrono::minutes>(at - CommonMorvel::TimeManager::Instance().Now()).count(),
                waits[i]);
      advance(std::chrono::seconds(60 * waits[i]));
    }
  }
  EXPECT_FALSE(checker.CanPushBtn());
  EXPECT_TRUE(logHas("本日の合計押下回数:9"));
  // The next calendar day starts again.
  setClock(*engine::DeviceClock::parse("2026-03-11T00:00:01"));
  EXPECT_TRUE(checker.CanPushBtn());
  // The stored 9 has turned into 0 although no present was taken on the new day.
  EXPECT_EQ(count(), 0);
}

TEST_F(PresentPacingTest, TheFirstPresentAfterMidnightStoresZeroAndANegativeCountReadsAsZero) {
  auto& checker = AdRewardGetChecker::Instance();
  setClock(*engine::DeviceClock::parse("2026-03-10T23:50:00"));
  storeCount(3);
  checker.SaveUserGetAdReward();
  EXPECT_EQ(count(), 4);
  setClock(*engine::DeviceClock::parse("2026-03-11T00:10:00"));
  // CanPushBtn is not called after the clock moves, so the save itself has to notice that the date
  // has changed.
  checker.SaveUserGetAdReward();
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(checker.CanPushDateTime(), checker.getSavedDateTime());  // a wait of 0 minutes

  storeCount(-7);
  EXPECT_EQ(checker.LoadCount(), 0);
  EXPECT_TRUE(checker.CanPushBtn());
  EXPECT_EQ(checker.CanPushDateTime(), checker.getSavedDateTime());
  checker.SaveUserGetAdReward();
  // The save counts on from the corrected 0 and not from -7, which would have given -6.
  EXPECT_EQ(count(), 1);
}

}  // namespace
