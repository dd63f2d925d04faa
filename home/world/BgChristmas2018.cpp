/*
 * Adds daytime decorations and the sleigh to the base look; the base sequence runs first, so the
 * music and the sleigh start before the extra decorations appear.
 */
#include "home/world/BgChristmas2018.h"

#include "engine/core/SceneObject.h"
#include "home/world/SantaTimeline.h"

namespace Background {

void BgChristmas2018::setDayContents() {
  BgBase::setDayContents();
  if (auto* extra = additionalDayContents.get()) extra->setActive(true);
}

void BgChristmas2018::setNightContents() {
  BgBase::setNightContents();
  if (auto* extra = additionalDayContents.get()) extra->setActive(false);
}

void BgChristmas2018::playBgmDay() {
  playDefaultBgmDay();
  // Play ignores a call while the show is running, so repeating the day look does not start a
  // second flight loop.
  if (auto* director = santaDirector.get()) director->Play();
}

void BgChristmas2018::playBgmNight() { playDefaultBgmNight(); }

}  // namespace Background
