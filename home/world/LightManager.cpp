/*
 * Passes a strength on to the main light, or does nothing when none is set.
 */
#include "home/world/LightManager.h"

#include "engine/render/Light.h"

namespace HomeScene {

void LightManager::SetIntensity(float val) {
  if (auto* light = homeLight.get()) light->setIntensity(val);
}

}  // namespace HomeScene
