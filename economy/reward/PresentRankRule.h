#pragma once
// The rank of a video present: a small colony always gets an egg and an empty purse always coins;
// otherwise the accumulated chances decide between tables A, S and B.
#include <string>

#include "economy/reward/RewardDataBase.h"

namespace Common {

class PresentRankRule {
 public:
  enum class Rank { Egg, Coin, A, S, B };
  static constexpr int FixPenCount = 5;
  static constexpr int FixNormalCoinCount = 20;

  struct Result {
    RewardDataBase::RewardParam reward;
    Rank rank = Rank::B;
    // Whether the present shows as rare (A and S always, B by a fair coin).
    bool isRare = false;
  };

  static Result Decide(RewardDataBase& rewards, int penCount, int normalCoins);
  static const char* RankName(Rank rank);
};

}  // namespace Common
