#pragma once
// The review reward's two saved facts: whether the reward has been received, and the moment before which
// the offer is not made again (set when the player declines).
#include "engine/core/Component.h"

namespace Common {

class ReviewRewardManager : public engine::Component {
 public:
  static constexpr const char* DisplayDateLog = "レビューリワード取得可能日時:";

  bool IsPlayerGetReward() const;
  void SavePlayerGetReward(bool isGet);
  // True when no postponement is stored, or now is later than the stored moment. A stored moment that
  // cannot be read counts as none (the error line says so), so a damaged record never hides the offer
  // for good.
  bool IsReviewRewardDisplayDate() const;
  // Postpones the offer to now plus `addDay` calendar days.
  void SaveReviewRewardDisplayDate(int addDay);
};

}  // namespace Common
