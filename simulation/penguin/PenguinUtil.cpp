/*
 * Compares the time since a given moment with limits from the genome, which are in minutes and are
 * turned into seconds here, or with a fixed number of days for hunger.
 */
#include "simulation/penguin/PenguinUtil.h"

#include "engine/core/Log.h"
#include "framework/time/TimeManager.h"
#include "home/HomeSetting.h"

namespace HomeScene {

using CommonMorvel::PooledObjType;
using CommonMorvel::TimeManager;

PooledObjType PenguinUtil::GetPenguinType(const CommonMorvel::DateTime& createdTime,
                                          const PenguinDnaElement& dnaElement) const {
  const double s = TimeManager::Instance().DiffSeconds(createdTime);
  // The adult limit is tested first because an adult's age usually passes the child limit too. The
  // added second brings the change forward: a limit of 600 seconds is met once the age is over
  // 599.
  if (static_cast<double>(dnaElement.DurationToAdult) * HomeSetting::SecsPerMin < s + 1) return PooledObjType::Penguin03;
  if (static_cast<double>(dnaElement.DurationToChild) * HomeSetting::SecsPerMin < s + 1) return PooledObjType::Penguin02;
  return PooledObjType::Penguin01;
}

float PenguinUtil::GetChangeFormDurSec(PooledObjType nowType, const PenguinDnaElement& dnaElement) const {
  switch (nowType) {
    case PooledObjType::Penguin01: return dnaElement.DurationToChild * HomeSetting::SecsPerMin;
    case PooledObjType::Penguin02: return dnaElement.DurationToAdult * HomeSetting::SecsPerMin;
    case PooledObjType::Penguin03: return dnaElement.DurationToDie * HomeSetting::SecsPerMin;
    default: break;
  }
  engine::Log::warning("引数エラー");
  return -1.0f;
}

bool PenguinUtil::IsDeath(const CommonMorvel::DateTime& createdTime, const PenguinDnaElement& dnaElement) const {
  auto& tm = TimeManager::Instance();
  if (tm.DiffMinutes(createdTime) > dnaElement.DurationToDie) return true;
  // No second is added here, unlike in the form tests, and an age equal to the limit still counts
  // as alive.
  return static_cast<double>(dnaElement.DurationToDie) * HomeSetting::SecsPerMin < tm.DiffSeconds(createdTime);
}

bool PenguinUtil::IsDeathByHungry(const CommonMorvel::DateTime& mealGetTime) const {
  return TimeManager::Instance().DiffDays(mealGetTime) > HomeSetting::Day7;
}

}  // namespace HomeScene
