/*
 * Picks a present's rank by a chain of tests where the first match wins, then takes the reward
 * from the matching source in RewardDataBase. The two fixed cases come before the accumulated
 * chances, so presents given by them leave both stored values untouched.
 */
#include "economy/reward/PresentRankRule.h"

#include "economy/reward/ExpectedValManager.h"
#include "engine/core/Log.h"
#include "framework/utility/RandomManager.h"

namespace Common {

PresentRankRule::Result PresentRankRule::Decide(RewardDataBase& rewards, int penCount, int normalCoins) {
  Result r;
  if (penCount < FixPenCount) {
    engine::Log::info("ペンギンカウントが少ないのでたまご決定");
    r.reward = rewards.GetOneNormalEgg();
    r.rank = Rank::Egg;
  } else if (normalCoins < FixNormalCoinCount) {
    engine::Log::info("所持金が少ないのでコイン決定");
    r.reward = rewards.GetDecidedNormalCoin();
    r.rank = Rank::Coin;
  } else if (ExpectedValManager::Instance().IsDecideGetA()) {
    // A hit on A ends the chain before S is asked, so the value for S neither grows nor resets on
    // this present.
    engine::Log::info("蓄積期待値Aが満たされた。A取得");
    r.reward = rewards.GetRewardA();
    r.rank = Rank::A;
    r.isRare = true;
  } else if (ExpectedValManager::Instance().IsDecideGetS()) {
    engine::Log::info("蓄積期待値Sが満たされた。S取得");
    r.reward = rewards.GetRewardS();
    r.rank = Rank::S;
    r.isRare = true;
  } else {
    // Reaching this point means both chances were asked and missed, so both have just grown.
    engine::Log::info("B取得");
    r.reward = rewards.GetRewardB();
    r.rank = Rank::B;
    r.isRare = CommonMorvel::RandomManager::Instance().IntRandomRangeIncludeMax(0, 1) == 1;
  }
  return r;
}

const char* PresentRankRule::RankName(Rank rank) {
  switch (rank) {
    case Rank::Egg: return "Egg";
    case Rank::Coin: return "Coin";
    case Rank::A: return "A";
    case Rank::S: return "S";
    case Rank::B: return "B";
  }
  return "B";
}

}  // namespace Common
