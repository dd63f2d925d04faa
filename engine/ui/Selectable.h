#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class Graphic;

// The base of what the player can use: usable or not (also through the canvas groups above), and a tint
// of its target graphic for the normal, pressed and disabled states.
class Selectable : public Component, public PointerPressHandler {
 public:
  struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float multiplier = 1;
  };
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // the graphic on the same object unless set

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Usable now: interactable, shown, and no canvas group above switches it off.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }

  void onPointerDown(const PointerEvent&) override;
  void onPointerUp(const PointerEvent&) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  void updateTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine::ui
