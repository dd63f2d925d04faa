/*
 * Polls the count of touch-taking elements under the object's centre and reports changes between
 * covered and clear. Enabling restarts the routine, whose first reading sets the state without a
 * callback; later readings call back only when that state flips.
 */
#include "ads/UIOverlapChecker.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace SDKManagerBrellix {

int UIOverlapChecker::CountUIAt(engine::Vec2 screen) {
  int count = 0;
  for (const auto& layer : engine::ui::UiSystem::current().collect()) {
    for (const auto& n : layer.nodes) {
      if (!n.hitTested || !n.blocksRaycasts) continue;
      if (n.clip && !n.clip->contains(screen)) continue;
      if (n.ignoreReversed && n.placement.reversed()) continue;
      engine::Vec2 local;
      if (!n.placement.screenToLocal(screen, local)) continue;
      // An object with several graphics counts once: the first one hit ends its search.
      for (auto* g : n.object->getComponents<engine::ui::Graphic>()) {
        if (!g->enabled() || !g->raycastTarget) continue;
        if (g->hitLocal(local, n.placement.rect)) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

int UIOverlapChecker::CountUIOverlap() const {
  engine::ui::Placement p;
  // Without a placement the count is 0, which the routine treats as covered when the default is 1.
  if (!engine::ui::UiSystem::current().placementOf(object(), p)) return 0;
  return CountUIAt(p.screenBounds().center());
}

void UIOverlapChecker::OnEnable() {
  checkRoutine.stop();
  checkRoutine = startRoutine(corCheck());
}

engine::Routine UIOverlapChecker::corCheck() {
  co_await engine::endOfFrame();
  co_await engine::seconds(checkDelayOnEnable);
  currUIOverlap = CountUIOverlap();
  prevUIOverlap = currUIOverlap;
  isClear = currUIOverlap == defaultUIOverlap;
  while (true) {
    co_await engine::seconds(checkInterval);
    currUIOverlap = CountUIOverlap();
    if (currUIOverlap != prevUIOverlap) {
      // With a default of 1, counts of 1, 2, 3, 1 call cbOverlap at 2, nothing at 3, and cbClear
      // on the return to 1.
      if (currUIOverlap != defaultUIOverlap && isClear) {
        isClear = false;
        if (cbOverlap) cbOverlap();
      } else if (currUIOverlap == defaultUIOverlap && !isClear) {
        isClear = true;
        if (cbClear) cbClear();
      }
    }
    prevUIOverlap = currUIOverlap;
  }
}

}  // namespace SDKManagerBrellix
