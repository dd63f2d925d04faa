/*
 * Day is checked once, at Init; by night no routine starts.
 */
#include "home/world/WorldSnow.h"

#include "simulation/world/OneDayTimeManager.h"

namespace World {

void WorldSnow::Init() {
  if (OneDayTimeManager::Instance().IsDay()) startRoutine(corBuild());
}

}  // namespace World
