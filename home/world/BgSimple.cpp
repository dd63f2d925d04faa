/*
 * Runs the base look first, then shows the extra decorations by day or hides them by night; the
 * music is the default for both.
 */
#include "home/world/BgSimple.h"

#include "engine/core/SceneObject.h"

namespace Background {

void BgSimple::setDayContents() {
  BgBase::setDayContents();
  if (auto* extra = additionalDayContents.get()) extra->setActive(true);
}

void BgSimple::setNightContents() {
  BgBase::setNightContents();
  if (auto* extra = additionalDayContents.get()) extra->setActive(false);
}

void BgSimple::playBgmDay() { playDefaultBgmDay(); }
void BgSimple::playBgmNight() { playDefaultBgmNight(); }

}  // namespace Background
