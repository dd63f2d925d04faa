#pragma once
#include "framework/scene/SingletonBase.h"

namespace Common {

// Whether the player has seen the store's own review prompt. Kept for the store-review component; the
// game itself never sets it.
class PlayerCheckReviewManager : public CommonMorvel::SingletonBase<PlayerCheckReviewManager> {
 public:
  bool IsPlayerChecked() const;
  void SavePlayerChecked(bool isChecked);
};

}  // namespace Common
