#pragma once
#include "framework/scene/SingletonBase.h"
#include "framework/time/DateTime.h"

namespace Common {

// The login bookkeeping: how many logins, when the last one was, when the last login bonus was granted.
// Nothing is kept in memory; every call reads or writes the store.
class PlayerLoginDateTimeManager : public CommonMorvel::SingletonBase<PlayerLoginDateTimeManager> {
 public:
  // Absent: 1.
  int LoadLoginCount();
  void AddLoginCountAndSave();
  // Absent or empty: now.
  CommonMorvel::DateTime LastLoginDateTime();
  // Whole minutes from the last login to now, the fraction cut off (negative when the clock went back).
  int MinsFromLastLogin();
  void SaveLoginTime();
  // Absent or empty: now minus one day.
  CommonMorvel::DateTime LoginBonusGetDateTime();
  void SaveLoginBonusGetTime();
};

}  // namespace Common
