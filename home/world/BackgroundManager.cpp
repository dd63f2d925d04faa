/*
 * Picks one of two backgrounds at the start, switches the other off and initialises only the one
 * shown; without an event background the default is used even during the event.
 */
#include "home/world/BackgroundManager.h"

#include "economy/event/EventBannerSetting.h"

namespace Background {

void BackgroundManager::Start() {
  auto* setting = Common::EventBannerSetting::Instance();
  isEventRunning = setting && setting->IsRunning() && bgEvent;
  BgBase* shown = isEventRunning ? bgEvent.get() : bgDefault.get();
  BgBase* hidden = isEventRunning ? bgDefault.get() : bgEvent.get();
  if (hidden) hidden->SetActive(false);
  if (shown) {
    shown->SetActive(true);
    shown->Init();
  }
  current = shown;
}

}  // namespace Background
