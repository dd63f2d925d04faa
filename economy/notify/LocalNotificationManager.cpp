/*
 * Schedules and cancels the reminder through the platform's notification service. InitChannel
 * registers the channel whose id RegisterInfo01 puts on the notification, so it belongs before the
 * first scheduling. RegisterInfo01 cancels nothing itself; clearing an earlier reminder is a
 * separate call to ClearAll.
 */
#include "economy/notify/LocalNotificationManager.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/PlatformServices.h"
#include "framework/time/TimeManager.h"
#include "framework/time/TimeUtility.h"

namespace Common {

using CommonMorvel::TimeManager;
using CommonMorvel::TimeUtility;

namespace {
constexpr const char* kChannelName01 = "Channel01";
constexpr const char* kChannelDescription01 = "This is Channel01";
constexpr int kImportanceHigh = 4;
}  // namespace

void LocalNotificationManager::InitChannel() {
  engine::PlatformServices::notifications().registerChannel(
      {ChannelId01, kChannelName01, kChannelDescription01, kImportanceHigh});
}

void LocalNotificationManager::ClearAll() { engine::PlatformServices::notifications().cancelAll(); }

void LocalNotificationManager::RegisterInfo01(std::uint32_t scheduleAt, const std::string& title,
                                              const std::string& message, int badgeNum) {
  // The moment and span are recorded even when the request is then refused.
  scheduleAt01 = TimeUtility::ToLocalDateTime(scheduleAt);
  // Signed: a moment before now must read as a negative span, not wrap round into the far future.
  const auto now = static_cast<std::int64_t>(TimeUtility::AsUnixTime(TimeManager::Instance().Now()));
  // Widened to 64 bits before subtracting: a request for second 1000 at second 1060 gives -60 and
  // is refused below.
  scheduleSpan01 = std::chrono::seconds(static_cast<std::int64_t>(scheduleAt) - now);
  const std::string moment = engine::DeviceClock::format(scheduleAt01.Time());
  // A span of exactly zero counts as not in the future.
  if (scheduleSpan01 <= std::chrono::seconds(0)) {
    engine::Log::error(kNotInFuture + moment);
    return;
  }
  // Set only for an accepted request, so a refused one leaves the previous title, message and
  // badge number in place.
  title01 = title;
  message01 = message;
  badgeNum01 = badgeNum;
  engine::Log::info(kScheduledHead + moment + "  title:" + title01);
  engine::PlatformServices::notifications().schedule(
      {ChannelId01, title01, message01, SmallIconId, LargeIconId, scheduleAt01.Time(), badgeNum01});
}

// Empty on purpose, so that shared code can call it on every platform.
void LocalNotificationManager::ShowPermitDialogIOS() {}

void LocalNotificationManager::ClearBadgeNumber() {}

}  // namespace Common
