/*
 * Passes clicks on to onClick while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::onPointerClick(const PointerEvent&) { press(); }

void Button::press() {
  if (!isInteractable()) return;
  onClick.invoke();
}

}  // namespace engine::ui
