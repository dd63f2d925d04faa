#include "scenes/logo/AppStartServices.h"

#include "ads/AdStartServices.h"
#include "economy/notify/LocalNotificationManager.h"
#include "framework/sound/SoundManager.h"
#include "scenes/logo/ATTDialogManager.h"

namespace Logo {

void AppStartServices::Prepare() {
  PrepareConsentAndNotifications();
  PrepareSound();
}

void AppStartServices::PrepareConsentAndNotifications() {
  ATTDialogManager::Instance().Check();
  // The advertising consent, then the rewarded video's manager with its first load.
  SDKManagerBrellix::AdStartServices::Prepare();
  auto& notifications = Common::LocalNotificationManager::Instance();
  notifications.InitChannel();
  // The player is back: a reminder left from the last time away must not fire now.
  notifications.ClearAll();
}

void AppStartServices::PrepareSound() { CommonMorvel::SoundManager::Instance(); }

}  // namespace Logo
