#include "scenes/logo/AppStartServices.h"

#include "ads/AdStartServices.h"
#include "economy/notify/LocalNotificationManager.h"
#include "framework/sound/SoundManager.h"

namespace Logo {

void AppStartServices::Prepare() {
  auto& notifications = Common::LocalNotificationManager::Instance();
  notifications.InitChannel();
  // The player is back: a reminder left from the last time away must not fire now.
  notifications.ClearAll();
  // Made now so that it exists before any scene plays a sound.
  CommonMorvel::SoundManager::Instance();
  SDKManagerBrellix::AdStartServices::Prepare();
}

}  // namespace Logo
