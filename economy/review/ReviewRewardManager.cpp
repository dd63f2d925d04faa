/*
 * Keeps two independent facts in the save data: a received flag and a moment to wait for. The date
 * check does not look at the flag, so a caller that must not offer a received reward again has to
 * ask both.
 */
#include "economy/review/ReviewRewardManager.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/time/TimeManager.h"

namespace Common {

using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;
using CommonMorvel::TimeManager;

bool ReviewRewardManager::IsPlayerGetReward() const {
  return SaveManager::Instance().LoadBool(SaveKeyDefine::KEY_PLAYER_REVIEW_REWARD_GET, false);
}

void ReviewRewardManager::SavePlayerGetReward(bool isGet) {
  SaveManager::Instance().SaveBool(SaveKeyDefine::KEY_PLAYER_REVIEW_REWARD_GET, isGet);
}

bool ReviewRewardManager::IsReviewRewardDisplayDate() const {
  const std::string text = SaveManager::Instance().LoadString(SaveKeyDefine::KEY_REVIEW_REWARD_DISPLAY_DATETIME);
  if (text.empty()) return true;
  engine::Log::info(std::string(DisplayDateLog) + text);
  auto& time = TimeManager::Instance();
  const auto at = time.TryToDateTime(text);
  if (!at) return true;
  // Strictly later: with 10:00 stored, 10:00 itself is still held back.
  return time.Now() > *at;
}

void ReviewRewardManager::SaveReviewRewardDisplayDate(int addDay) {
  auto& time = TimeManager::Instance();
  // Called with 3 at 18:30 on the 1st, this holds the offer back until just after 18:30 on the
  // 4th.
  SaveManager::Instance().SaveString(SaveKeyDefine::KEY_REVIEW_REWARD_DISPLAY_DATETIME,
                                     time.ToStringForSave(time.Now().AddDays(addDay)));
}

}  // namespace Common
