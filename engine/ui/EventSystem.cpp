/*
 * Turns one frame of input into calls on interface handlers. process works in a fixed order:
 * press, drag, release, wheel, then keyboard. The press step records which components took the
 * press and the drag, and the later steps, in this frame or following ones, act on those records
 * until the release clears them.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// Disabled handlers are passed over and the search goes on upwards. The result is a Component so
// that it fits a Ref<Component>; callers cast it back to H.
template <class H>
Component* EventSystem::handlerUp(SceneObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->object().components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return c.get();
  }
  return nullptr;
}

void EventSystem::setSelected(Component* component) {
  Component* old = selected_.get();
  if (old == component) return;
  // Stored before the two calls below, so a handler that asks for selected() already sees the new
  // one.
  selected_ = Ref<Component>(component);
  if (auto* h = dynamic_cast<SelectHandler*>(old)) h->onDeselect();
  if (auto* h = dynamic_cast<SelectHandler*>(component)) h->onSelect();
}

// Leaves pressOnUi_ alone, because isPointerOverUI still needs it in the frame of the release.
void EventSystem::clearPress() {
  pressTarget_.reset();
  dragTarget_.reset();
  dragging_ = false;
  eligibleForClick_ = false;
}

bool EventSystem::isPointerOverUI() const {
  if (pressOnUi_ && (held_ || releasedNow_)) return true;
  return positionKnown_ && ui_.raycast(position_).object != nullptr;
}

void EventSystem::process(const Input& in) {
  position_ = in.pointerPosition();
  positionKnown_ = in.pointerKnown();
  releasedNow_ = false;
  PointerEvent ev;
  ev.position = position_;

  if (in.pointerDown()) {
    clearPress();
    auto hit = ui_.raycast(position_);
    pressOnUi_ = hit.object != nullptr;
    pressPosition_ = lastPosition_ = position_;
    ev.pressPosition = position_;
    // A press elsewhere takes the keyboard away from the selected element.
    Component* selectable = handlerUp<SelectHandler>(hit.object);
    // This only takes the selection away; process never selects the pressed element itself.
    if (selected_.get() && selectable != selected_.get()) setSelected(nullptr);
    Component* press = handlerUp<PointerPressHandler>(hit.object);
    Component* click = handlerUp<PointerClickHandler>(hit.object);
    // An element that takes only clicks is recorded too, so that the release has something to
    // compare with.
    pressTarget_ = Ref<Component>(press ? press : click);
    eligibleForClick_ = true;
    dragTarget_ = Ref<Component>(handlerUp<DragHandler>(hit.object));
    if (press) dynamic_cast<PointerPressHandler*>(press)->onPointerDown(ev);
    if (auto* d = dynamic_cast<DragHandler*>(dragTarget_.get())) d->onInitializePotentialDrag(ev);
  }
  held_ = in.pointerHeld();

  ev.pressPosition = pressPosition_;
  // A press and release within one frame skip the drag step but can still click below.
  if ((held_ || in.pointerUp()) && !in.pointerDown()) {
    ev.delta = position_ - lastPosition_;
    if (auto* d = dynamic_cast<DragHandler*>(dragTarget_.get())) {
      // A press at (100, 100) moved to (106, 108) is exactly 10 pixels away and starts the drag;
      // onDrag then follows in the same frame with this frame's delta.
      if (!dragging_ && glm::length(position_ - pressPosition_) >= kDragThreshold) {
        dragging_ = true;
        d->onBeginDrag(ev);
        // Dragging something else than what took the press releases that without a click.
        if (pressTarget_.get() != dragTarget_.get()) {
          if (auto* p = dynamic_cast<PointerPressHandler*>(pressTarget_.get())) p->onPointerUp(ev);
          pressTarget_.reset();
        }
        // Cleared even when one component takes both press and drag, so a drag never ends in a
        // click.
        eligibleForClick_ = false;
      }
      if (dragging_ && (ev.delta.x != 0 || ev.delta.y != 0)) d->onDrag(ev);
    }
    lastPosition_ = position_;
  }

  if (in.pointerUp()) {
    releasedNow_ = true;
    Component* target = pressTarget_.get();
    if (auto* p = dynamic_cast<PointerPressHandler*>(target)) p->onPointerUp(ev);
    if (eligibleForClick_ && target) {
      auto hit = ui_.raycast(position_);
      // Press and click handlers may be two components of one object, so the test below compares
      // the objects as well.
      Component* click = handlerUp<PointerClickHandler>(hit.object);
      // The release must land on what took the press (on it or inside it).
      if (click && (click == target || &click->object() == &target->object())) {
        if (auto* c = dynamic_cast<PointerClickHandler*>(click)) c->onPointerClick(ev);
      }
    }
    if (dragging_) {
      if (auto* d = dynamic_cast<DragHandler*>(dragTarget_.get())) d->onEndDrag(ev);
    }
    clearPress();
  }

  if (in.wheel() != Vec2(0) && positionKnown_) {
    auto hit = ui_.raycast(position_);
    if (auto* s = dynamic_cast<ScrollHandler*>(handlerUp<ScrollHandler>(hit.object))) {
      PointerEvent w = ev;
      w.scroll = in.wheel();
      s->onScroll(w);
    }
  }

  if (auto* sel = dynamic_cast<SelectHandler*>(selected_.get())) {
    Component* c = selected_.get();
    if (!c->isActiveAndEnabled()) {
      setSelected(nullptr);
    } else {
      // A key or text may make the handler change the selection. The check before each item stops
      // the rest from reaching the old element; the new one gets input from the next frame on.
      for (InputKey k : in.keysPressed()) {
        if (selected_.get() != c) break;
        sel->onKey(k);
      }
      for (const auto& t : in.textCommitted()) {
        if (selected_.get() != c) break;
        sel->onText(t);
      }
      if (selected_.get() == c) sel->onComposition(in.composition());
    }
  }
}

}  // namespace engine::ui
