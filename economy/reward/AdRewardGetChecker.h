#pragma once
// Paces the video presents: at most nine a calendar day, and after each a wait that grows with the day's
// count. The count and the moment of the last present live in the store.
#include <array>

#include "framework/scene/SingletonBase.h"
#include "framework/time/DateTime.h"

namespace Common {

class AdRewardGetChecker : public CommonMorvel::SingletonBase<AdRewardGetChecker> {
 public:
  // Minutes to wait after the n-th present of the day, by the day's count.
  static constexpr std::array<int, 9> waitMins = {0, 1, 1, 2, 5, 13, 55, 144, 233};
  int maxGetCount = static_cast<int>(waitMins.size());

  // Whether another present may be taken today (a count of an earlier day starts again at 0).
  bool CanPushBtn();
  // The moment the button may be pressed again.
  CommonMorvel::DateTime CanPushDateTime();
  // Records one more present.
  void SaveUserGetAdReward();
  bool IsSavedLastDate();
  CommonMorvel::DateTime getSavedDateTime();
  CommonMorvel::DateTime getSavedDate();
  void checkSavedDate();
  // The stored count; a negative one reads as 0.
  int LoadCount();
};

}  // namespace Common
