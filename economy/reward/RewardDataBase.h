#pragma once
// Everything the game gives away: the fixed rewards (login bonus, review, sharing, the safety rewards of a
// small colony or an empty purse) and the three ranked tables B, A and S a video present is drawn from.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/item/DateTimeElement.h"
#include "economy/money/MoneyManager.h"
#include "framework/scene/SingletonComponent.h"
#include "simulation/reward/RewardPenDnaBase.h"

namespace Common {

class RewardDataBase : public CommonMorvel::SingletonComponent<RewardDataBase> {
 public:
  enum class Type : std::int32_t { Coin = 0, Egg = 1, Item = 2 };

  struct RewardParam {
    bool isRelease = true;
    // Slots out of 100 in a ranked table; FillerRate marks the table's filler.
    float perRate = 0.0f;
    Type type = Type::Coin;
    MoneyManager::CoinType coinType = MoneyManager::CoinType::None;
    RewardPenDnaBase::Type penDnaType = RewardPenDnaBase::Type::None;
    int count = 0;
    int itemNo = -1;
    bool isLimitRelease = false;
    DateTimeElement beginDate;
    DateTimeElement limitDate;
  };

  static constexpr float FillerRate = -1.0f;
  static constexpr int PoolSize = 100;

  // Authored (set from the reward table file).
  RewardParam oneNormalEgg;
  RewardParam decidedNormalCoin;
  RewardParam loginBonusConfirm;
  RewardParam loginBonusWatchAd;
  RewardParam reviewReward;
  RewardParam ssShareReward;
  std::vector<RewardParam> List_B;
  std::vector<RewardParam> List_A;
  std::vector<RewardParam> List_S;

  // Finds each table's filler; false (with an error line naming the table) when one has none.
  bool Init();

  RewardParam GetRewardB();
  RewardParam GetRewardA();
  RewardParam GetRewardS();

  const RewardParam& GetOneNormalEgg() const { return oneNormalEgg; }
  const RewardParam& GetDecidedNormalCoin() const { return decidedNormalCoin; }
  const RewardParam& GetLoginBonus(bool isWatchAd) const { return isWatchAd ? loginBonusWatchAd : loginBonusConfirm; }
  const RewardParam& GetReviewReward() const { return reviewReward; }
  const RewardParam& GetSSShareReward() const { return ssShareReward; }
  const std::vector<RewardParam>& GetListB() const { return List_B; }
  const std::vector<RewardParam>& GetListA() const { return List_A; }
  const std::vector<RewardParam>& GetListS() const { return List_S; }

  // The pool a table draws from: each record once per whole slot below its weight, then the filler up to
  // 100 entries. Weights adding up past 100 give a longer pool whose tail is never drawn.
  static std::vector<const RewardParam*> BuildPool(const std::vector<RewardParam>& list, const RewardParam& filler);
  // The first record marked as filler; null when there is none.
  static const RewardParam* FindFiller(const std::vector<RewardParam>& list);

  static const char* TypeName(Type type);
  static const char* CoinTypeName(MoneyManager::CoinType type);
  static const char* PenDnaTypeName(RewardPenDnaBase::Type type);

 private:
  RewardParam draw(const std::vector<RewardParam>& list, const std::optional<RewardParam>& filler,
                   std::vector<const RewardParam*>& pool);
  void clearPools();

  // Each table's filler; none when the table has none (its draws then give decidedNormalCoin).
  std::optional<RewardParam> outRewardB;
  std::optional<RewardParam> outRewardA;
  std::optional<RewardParam> outRewardS;
  std::vector<const RewardParam*> poolB;
  std::vector<const RewardParam*> poolA;
  std::vector<const RewardParam*> poolS;
};

}  // namespace Common
