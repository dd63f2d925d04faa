#pragma once
#include "engine/app/Input.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class UiSystem;

// Sends the pointer to the interface: a press goes to the topmost hit element across canvases (and from
// there to the nearest component up its hierarchy that takes it), a release on the same element
// clicks it, a drag beyond a few pixels goes to the nearest drag handler (and cancels the click), the
// wheel scrolls what is under the pointer, and the keyboard goes to the selected element.
class EventSystem {
 public:
  explicit EventSystem(UiSystem& ui) : ui_(ui) {}

  // Runs once per frame, in the input stage.
  void process(const Input& input);

  // Whether the pointer is over an interface element that takes part in hit testing, or the press
  // now held (or released in this frame) began on one.
  bool isPointerOverUI() const;
  bool pressBeganOnUI() const { return pressOnUi_; }

  Component* selected() const { return selected_.get(); }
  void setSelected(Component* component);

  static constexpr float kDragThreshold = 10;  // screen pixels

 private:
  template <class H>
  static Component* handlerUp(SceneObject* from);
  void clearPress();

  UiSystem& ui_;
  Vec2 position_{0, 0};
  bool positionKnown_ = false;
  bool held_ = false, releasedNow_ = false;

  bool pressOnUi_ = false;
  bool eligibleForClick_ = false;
  bool dragging_ = false;
  Vec2 pressPosition_{0, 0}, lastPosition_{0, 0};
  Ref<Component> pressTarget_;  // took the press (press or click handler)
  Ref<Component> dragTarget_;
  Ref<Component> selected_;
};

}  // namespace engine::ui
