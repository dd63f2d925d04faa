/*
 * Calls the effect's Init only when setting, running period and effect are all present.
 */
#include "home/world/WorldManager.h"

#include "economy/event/EventBannerSetting.h"

namespace World {

void WorldManager::Start() {
  auto* setting = Common::EventBannerSetting::Instance();
  if (setting && setting->IsRunning() && worldEvent) worldEvent->Init();
}

}  // namespace World
