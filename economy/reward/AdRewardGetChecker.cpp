/*
 * Limits how often the video present may be taken, using a daily count and the moment of the last
 * present, both held by SaveManager. CanPushBtn zeroes a count left from another day before
 * testing it, while CanPushDateTime turns the stored count into a wait added to the saved moment.
 * SaveUserGetAdReward writes both values, and the next calls read them.
 */
#include "economy/reward/AdRewardGetChecker.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/time/TimeManager.h"

namespace Common {

namespace {
using Keys = CommonMorvel::SaveKeyDefine;
}  // namespace

int AdRewardGetChecker::LoadCount() {
  return std::max(0, CommonMorvel::SaveManager::Instance().LoadInt(Keys::KEY_AD_REWARD_GET_COUNT_ONEDAY, 0));
}

bool AdRewardGetChecker::IsSavedLastDate() {
  return CommonMorvel::SaveManager::Instance().HasKey(Keys::KEY_AD_REWARD_LAST_GET_DATE);
}

CommonMorvel::DateTime AdRewardGetChecker::getSavedDateTime() {
  return CommonMorvel::TimeManager::Instance().ToDateTime(
      CommonMorvel::SaveManager::Instance().LoadString(Keys::KEY_AD_REWARD_LAST_GET_DATE));
}

CommonMorvel::DateTime AdRewardGetChecker::getSavedDate() { return getSavedDateTime().Date(); }

void AdRewardGetChecker::checkSavedDate() {
  if (!IsSavedLastDate()) return;
  // The test is for a different date, not an earlier one, so a saved date ahead of the clock
  // clears the count too. The saved moment itself stays as it is.
  if (getSavedDate() != CommonMorvel::TimeManager::Instance().Now().Date())
    CommonMorvel::SaveManager::Instance().SaveInt(Keys::KEY_AD_REWARD_GET_COUNT_ONEDAY, 0);
}

bool AdRewardGetChecker::CanPushBtn() {
  checkSavedDate();
  const int count = LoadCount();
  engine::Log::info("本日の合計押下回数:" + std::to_string(count));
  return count < maxGetCount;
}

CommonMorvel::DateTime AdRewardGetChecker::CanPushDateTime() {
  auto& time = CommonMorvel::TimeManager::Instance();
  const int count = LoadCount();
  if (count < maxGetCount && IsSavedLastDate()) {
    // The count is the index of the wait: with 4 stored, waitMins[4] is 5, so a present at 12:00
    // opens the button at 12:05. LoadCount's floor of 0 and the test above bound the index.
    auto at = getSavedDateTime().AddMinutes(waitMins[static_cast<std::size_t>(count)]);
    engine::Log::info("広告再生ボタン押下可能日時:" + time.ToStringForSave(at));
    return at;
  }
  engine::Log::error("(取得可能日時)本来通るはずのない処理");
  return time.Now();
}

void AdRewardGetChecker::SaveUserGetAdReward() {
  auto& save = CommonMorvel::SaveManager::Instance();
  auto& time = CommonMorvel::TimeManager::Instance();
  const int a = LoadCount();
  int n = a + 1;
  // The first present after midnight stores 0: the new day's count then starts from there, so the day
  // that began with it allows its full nine and its first wait is none.
  if (a > 0 && IsSavedLastDate() && getSavedDate() != time.Now().Date()) n = 0;
  save.SetInt(Keys::KEY_AD_REWARD_GET_COUNT_ONEDAY, n);
  save.SaveString(Keys::KEY_AD_REWARD_LAST_GET_DATE, time.ToStringForSave(time.Now()));
}

}  // namespace Common
