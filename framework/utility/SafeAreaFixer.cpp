/*
 * Converts the safe area into fractions of the screen and sets them as a panel's anchors, once, on
 * Awake.
 */
#include "framework/utility/SafeAreaFixer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace CommonMorvel {

void SafeAreaFixer::Awake() {
  if (!targetRectTran) targetRectTran = engine::Ref<engine::ui::RectTransform>(&object().getOrAddComponent<engine::ui::RectTransform>());
  auto& ui = engine::ui::UiSystem::of(object().world());
  screenSize = ui.screenSize();
  safeAreaRect = ui.safeArea();
  Fix(*targetRectTran, screenSize, safeAreaRect);
}

void SafeAreaFixer::Fix(engine::ui::RectTransform& target, engine::Vec2 screen, const engine::ui::Rect& safe) {
  if (screen.x <= 0 || screen.y <= 0) return;
  // On a 1000 by 2000 screen, a safe area at (0, 100) of size 1000 by 1800 gives anchors (0, 0.05)
  // and (1, 0.95).
  target.anchorMin = {safe.x / screen.x, safe.y / screen.y};
  target.anchorMax = {(safe.x + safe.width) / screen.x, (safe.y + safe.height) / screen.y};
}

}  // namespace CommonMorvel
