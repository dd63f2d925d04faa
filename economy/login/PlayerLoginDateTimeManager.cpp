/*
 * Keeps the login count and two timestamps in the save store, the timestamps as text in
 * TimeManager's save format. Each getter supplies a substitute when its key has no value, so
 * callers need no separate first-start case. Reading never writes a substitute back.
 */
#include "economy/login/PlayerLoginDateTimeManager.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/time/TimeManager.h"

namespace Common {

using CommonMorvel::DateTime;
using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;
using CommonMorvel::TimeManager;

namespace {
constexpr int kDefaultLoginCount = 1;
}

int PlayerLoginDateTimeManager::LoadLoginCount() {
  return SaveManager::Instance().LoadInt(SaveKeyDefine::KEY_PLAYER_LOGIN_COUNT, kDefaultLoginCount);
}

void PlayerLoginDateTimeManager::AddLoginCountAndSave() {
  // With no stored count the default of 1 is read, so the first call stores 2.
  const int n = LoadLoginCount() + 1;
  engine::Log::info("ログイン合計回数:" + std::to_string(n));
  SaveManager::Instance().SaveInt(SaveKeyDefine::KEY_PLAYER_LOGIN_COUNT, n);
}

DateTime PlayerLoginDateTimeManager::LastLoginDateTime() {
  auto text = SaveManager::Instance().LoadString(SaveKeyDefine::KEY_PLAYER_LAST_LOGIN_DATETIME);
  auto& time = TimeManager::Instance();
  // With no stored login, the current time makes the elapsed minutes come out at about zero rather
  // than as a huge span.
  return text.empty() ? time.Now() : time.ToDateTime(text);
}

// Has to be asked before SaveLoginTime, which overwrites the moment it measures from.
int PlayerLoginDateTimeManager::MinsFromLastLogin() { return TimeManager::Instance().DiffMinutes(LastLoginDateTime()); }

void PlayerLoginDateTimeManager::SaveLoginTime() {
  auto& time = TimeManager::Instance();
  SaveManager::Instance().SaveString(SaveKeyDefine::KEY_PLAYER_LAST_LOGIN_DATETIME, time.ToStringForSave(time.Now()));
}

DateTime PlayerLoginDateTimeManager::LoginBonusGetDateTime() {
  auto text = SaveManager::Instance().LoadString(SaveKeyDefine::KEY_PLAYER_LOGIN_BONUS_GET_DATETIME);
  auto& time = TimeManager::Instance();
  // One day back, so a player without a record looks like one whose last bonus was yesterday.
  return text.empty() ? time.Now().AddDays(-1) : time.ToDateTime(text);
}

void PlayerLoginDateTimeManager::SaveLoginBonusGetTime() {
  auto& time = TimeManager::Instance();
  SaveManager::Instance().SaveString(SaveKeyDefine::KEY_PLAYER_LOGIN_BONUS_GET_DATETIME,
                                     time.ToStringForSave(time.Now()));
}

}  // namespace Common
