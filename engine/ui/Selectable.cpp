/*
 * Works out whether a control can be used now and shows the answer as a tint on a graphic. Besides
 * following its own state changes, the tint is refreshed in every LateUpdate, so a change in a
 * canvas group above shows without a call to this object.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = false;
  updateTint();
}

bool Selectable::isInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (auto* g : t->object().getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      // The walk goes upwards from this object, so groups nearer to it are asked first and this
      // one shields it from those above.
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

void Selectable::onPointerDown(const PointerEvent&) {
  if (!isInteractable()) return;
  pressed_ = true;
  updateTint();
}

void Selectable::onPointerUp(const PointerEvent&) {
  pressed_ = false;
  updateTint();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = Ref<Graphic>(getComponent<Graphic>());
}

void Selectable::OnEnable() { updateTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  updateTint();
}

void Selectable::LateUpdate() { updateTint(); }

void Selectable::updateTint() {
  Graphic* g = targetGraphic.get();
  if (!g) g = getComponent<Graphic>();
  if (!g) return;
  Color c = !isInteractable() ? colors.disabled : pressed_ ? colors.pressed : colors.normal;
  // Alpha is left out, so the multiplier changes brightness but not opacity.
  c.r *= colors.multiplier;
  c.g *= colors.multiplier;
  c.b *= colors.multiplier;
  g->setTint(c);
}

}  // namespace engine::ui
