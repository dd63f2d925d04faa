#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "framework/scene/SingletonBase.h"
#include "framework/time/DateTime.h"

namespace Common {

// The game's one reminder notification, on the platform's notification service: while the app is in the
// background exactly one is scheduled; every start and every return to the foreground cancels it.
class LocalNotificationManager : public CommonMorvel::SingletonBase<LocalNotificationManager> {
 public:
  static constexpr const char* SmallIconId = "small_icon";
  static constexpr const char* LargeIconId = "large_icon";
  static constexpr const char* ChannelId01 = "channel01";

  static constexpr const char* kNotInFuture = "ローカル通知の予約時刻が未来でない: ";
  static constexpr const char* kScheduledHead = "ローカル通知01 予定時刻:";

  // The pending reminder, as last asked for.
  CommonMorvel::DateTime scheduleAt01;  // local
  std::chrono::seconds scheduleSpan01{0};  // from the moment it was asked for until it fires
  std::string title01;
  std::string message01;
  int badgeNum01 = 0;

  // Registers channel "channel01" (high importance) with the platform; the app does it at start.
  void InitChannel();
  // Cancels every notification the app has scheduled.
  void ClearAll();
  // Schedules the reminder for `scheduleAt` (Unix seconds). A moment that is not in the future is refused
  // with an error line and nothing is scheduled.
  void RegisterInfo01(std::uint32_t scheduleAt, const std::string& title, const std::string& message, int badgeNum);
  // The permission prompt and the badge exist on phones only; on the desktop there is nothing to do.
  void ShowPermitDialogIOS();
  void ClearBadgeNumber();
};

}  // namespace Common
