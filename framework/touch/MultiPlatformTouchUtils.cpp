/*
 * Reduces the primary pointer to the phase and position of a single touch. Each query reads the
 * pointer afresh through read(), from the injected reader if one is set and otherwise from the
 * engine's input. GetTouchWithGUI adds a state that outlives the frame: isObjCovering is decided
 * when a touch begins and hides the later phases of that touch. It therefore has to be called in
 * the frame a touch begins.
 */
#include "framework/touch/MultiPlatformTouchUtils.h"

#include "engine/app/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace CommonMorvel {

namespace {
MultiPlatformTouchUtils::PointerReader& reader() {
  static MultiPlatformTouchUtils::PointerReader r;
  return r;
}
MultiPlatformTouchUtils::InterfaceHitTest& hitTest() {
  static MultiPlatformTouchUtils::InterfaceHitTest h;
  return h;
}
}  // namespace

void MultiPlatformTouchUtils::SetPointerReader(PointerReader r) { reader() = std::move(r); }
void MultiPlatformTouchUtils::SetInterfaceHitTest(InterfaceHitTest h) { hitTest() = std::move(h); }

void MultiPlatformTouchUtils::Reset() {
  TouchPosition = PreviousPosition = engine::Vec3(0, 0, 0);
  isObjCovering = false;
}

PointerFrame MultiPlatformTouchUtils::read() {
  // An empty reader means the engine's input, so setting an empty function undoes an injected one.
  // The hit test works the same way.
  if (reader()) return reader()();
  const engine::Input& in = engine::Input::current();
  PointerFrame p;
  p.pressed = in.pointerDown();
  p.held = in.pointerHeld();
  p.released = in.pointerUp();
  p.moved = in.pointerMoved();
  p.isTouch = in.pointerIsTouch();
  p.position = in.pointerPosition();
  return p;
}

std::optional<bool> MultiPlatformTouchUtils::overInterface() {
  if (hitTest()) return hitTest()();
  return engine::ui::UiSystem::current().events().isPointerOverUI();
}

int MultiPlatformTouchUtils::touchCount() {
  PointerFrame p = read();
  // The frame of the release still counts as a touch although nothing is held any more; otherwise
  // GetTouch could not report Ended.
  return p.held || p.released ? 1 : 0;
}

TouchInfo MultiPlatformTouchUtils::GetTouch(int i) {
  if (i < 0 || i >= touchCount()) return TouchInfo::None;
  PointerFrame p = read();
  // The press is tested first, so a frame with both a press and a release reads as Began.
  if (p.pressed) return TouchInfo::Began;
  if (p.released) return TouchInfo::Ended;
  if (!p.held) return TouchInfo::None;
  // A held mouse button counts as moving in every frame; a finger only when it moved.
  if (!p.isTouch || p.moved) return TouchInfo::Moved;
  return TouchInfo::Stationary;
}

TouchInfo MultiPlatformTouchUtils::GetTouchWithGUI(int i) {
  TouchInfo phase = GetTouch(i);
  if (phase == TouchInfo::Began) {
    std::optional<bool> over = overInterface();
    if (!over) engine::Log::error("EventSystem がありません");
    // Only a beginning touch changes the flag. A touch that began on the field goes on being
    // reported when it slides over a button, and one that began on a button stays hidden after
    // sliding off. With no event system to ask, the touch counts as uncovered.
    isObjCovering = over.value_or(false);
  }
  return isObjCovering ? TouchInfo::None : phase;
}

engine::Vec3 MultiPlatformTouchUtils::GetTouchPosition(int i) {
  // This asks GetTouch, not GetTouchWithGUI, so a touch hidden by the interface still has a
  // position and still updates the stored one.
  if (GetTouch(i) == TouchInfo::None) return {0, 0, 0};
  PointerFrame p = read();
  engine::Vec3 pos(p.position.x, p.position.y, 0);
  (p.isTouch ? TouchPosition : PreviousPosition) = pos;
  return pos;
}

}  // namespace CommonMorvel
