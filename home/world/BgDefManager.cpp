/*
 * Supplies the two music hooks and leaves the rest to BgBase.
 */
#include "home/world/BgDefManager.h"

namespace Background {

void BgDefManager::playBgmDay() { playDefaultBgmDay(); }
void BgDefManager::playBgmNight() { playDefaultBgmNight(); }

}  // namespace Background
