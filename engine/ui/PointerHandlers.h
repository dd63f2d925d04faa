#pragma once
// What interface components implement to take pointer and text events. The event system sends each
// event to the nearest component up the hierarchy from the element that was hit that takes that kind.
#include <string>

#include "engine/app/Input.h"
#include "engine/core/Math.h"

namespace engine::ui {

struct PointerEvent {
  Vec2 position{0, 0};       // screen pixels, lower left origin
  Vec2 pressPosition{0, 0};  // where the press began
  Vec2 delta{0, 0};          // movement since the last event of this press
  Vec2 scroll{0, 0};         // wheel steps
};

class PointerPressHandler {
 public:
  virtual ~PointerPressHandler() = default;
  virtual void onPointerDown(const PointerEvent&) = 0;
  virtual void onPointerUp(const PointerEvent&) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  // A press and release on the same element, without a drag in between.
  virtual void onPointerClick(const PointerEvent&) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onInitializePotentialDrag(const PointerEvent&) {}
  virtual void onBeginDrag(const PointerEvent&) = 0;
  virtual void onDrag(const PointerEvent&) = 0;
  virtual void onEndDrag(const PointerEvent&) = 0;
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void onScroll(const PointerEvent&) = 0;
};

// The selected element gets the keyboard: text, the IME's composition and editing keys.
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void onSelect() {}
  virtual void onDeselect() {}
  virtual void onText(const std::string&) {}
  virtual void onComposition(const TextComposition&) {}
  virtual void onKey(InputKey) {}
};

}  // namespace engine::ui
