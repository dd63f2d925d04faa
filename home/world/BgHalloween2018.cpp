/*
 * Extends the base look by day with extra decorations and a resized, moved moon, and hides those
 * decorations by night.
 */
#include "home/world/BgHalloween2018.h"

#include "engine/core/SceneObject.h"

namespace Background {

void BgHalloween2018::setDayContents() {
  BgBase::setDayContents();
  if (auto* extra = additionalDayContents.get()) extra->setActive(true);
  if (auto* moon = moonTran.get()) {
    // Scale and position are local, so they are relative to the moon's parent and replace what the
    // scene had set.
    moon->transform().setLocalScale(engine::Vec3(DayMoonScale));
    moon->transform().setLocalPosition(DayMoonPosition);
  }
}

void BgHalloween2018::setNightContents() {
  BgBase::setNightContents();
  if (auto* extra = additionalDayContents.get()) extra->setActive(false);
}

void BgHalloween2018::playBgmDay() { playDefaultBgmDay(); }
void BgHalloween2018::playBgmNight() { playDefaultBgmNight(); }

}  // namespace Background
