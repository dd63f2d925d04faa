/*
 * Works out the notification time from the current time on each call and stores nothing.
 */
#include "home/HomeSetting.h"

#include "framework/time/TimeManager.h"
#include "framework/time/TimeUtility.h"

namespace HomeScene {

std::uint32_t HomeSetting::GetNotifyAt() {
  auto at = CommonMorvel::TimeManager::Instance().Now().AddDays(NotifyDay);
  return CommonMorvel::TimeUtility::AsUnixTime(at);
}

}  // namespace HomeScene
