/*
 * Moves a content rectangle under a viewport by changing its anchored position. bounds measures
 * both rectangles in the viewport's space, offsetFor tells how far a shift would leave the content
 * out of range, and setContentPosition applies the move and raises onValueChanged. A drag records
 * its start points and then follows the pointer. LateUpdate measures the drag's speed and, after
 * release, spends it as a glide or springs the content back.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

float rubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result grows ever more slowly and stays below viewSize. Pulling 100 too far in a view of
  // 100 gives (1 - 1 / 1.55) * 100, about 35.5.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards the target over about `smoothTime` seconds.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x), and stays between 0 and 1 however long the frame is.
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::viewRect() {
  if (RectTransform* v = viewport.get()) return v;
  return &object().getOrAddComponent<RectTransform>();
}

bool ScrollRect::toViewLocal(Vec2 screen, Vec2& local) {
  Placement p;
  return viewRect()->placement(p) && p.screenToLocal(screen, local);
}

bool ScrollRect::bounds(Rect& view, Rect& cb) {
  RectTransform* c = content.get();
  if (!c) return false;
  Placement vp, cp;
  if (!viewRect()->placement(vp) || !c->placement(cp)) return false;
  view = vp.rect;
  // Content corners in the viewport's space.
  Mat4 toView = glm::inverse(vp.toScreen) * cp.toScreen;
  // All four corners are needed because a rotated content's outermost points can be any of them.
  Vec2 lo(1e30f), hi(-1e30f);
  for (Vec2 corner : {Vec2(cp.rect.x, cp.rect.y), Vec2(cp.rect.xMax(), cp.rect.y), Vec2(cp.rect.x, cp.rect.yMax()),
                      Vec2(cp.rect.xMax(), cp.rect.yMax())}) {
    Vec4 q = toView * Vec4(corner, 0, 1);
    lo = glm::min(lo, Vec2(q));
    hi = glm::max(hi, Vec2(q));
  }
  cb = Rect::fromMinMax(lo, hi);
  // Content smaller than the view behaves as if it filled it, placed by its pivot.
  Vec2 pivot = c->pivot;
  if (cb.width < view.width) {
    float excess = view.width - cb.width;
    // The missing width is shared out by the pivot: a view of 100, content of 60 and pivot 0.5 add
    // 20 on each side. Vertically, a pivot of 1 adds it all below, which keeps short content at
    // the top.
    cb.x -= excess * pivot.x;
    cb.width = view.width;
  }
  if (cb.height < view.height) {
    float excess = view.height - cb.height;
    cb.y -= excess * pivot.y;
    cb.height = view.height;
  }
  return true;
}

Vec2 ScrollRect::offsetFor(Vec2 delta) {
  Vec2 offset(0);
  if (movementType == MovementType::Unrestricted) return offset;
  Rect view, cb;
  if (!bounds(view, cb)) return offset;
  float minX = cb.x + delta.x, maxX = cb.xMax() + delta.x;
  float minY = cb.y + delta.y, maxY = cb.yMax() + delta.y;
  // bounds has made the content at least as large as the view, so at most one side per axis can
  // show a gap. With the view from 0 to 100 and content from 0 to 300, a shift of 20 leaves a gap
  // on the left and gives -20.
  if (horizontal) {
    if (minX > view.x) {
      offset.x = view.x - minX;
    } else if (maxX < view.xMax()) {
      offset.x = view.xMax() - maxX;
    }
  }
  if (vertical) {
    if (maxY < view.yMax()) {
      offset.y = view.yMax() - maxY;
    } else if (minY > view.y) {
      offset.y = view.y - minY;
    }
  }
  return offset;
}

void ScrollRect::setContentPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 now = c->anchoredPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  // Locked axes were reset above, so a move along a locked axis alone raises no event. Handlers
  // get the value measured after the move.
  if (p != now) {
    c->setAnchoredPosition(p);
    onValueChanged.invoke(normalizedPosition());
  }
}

// The glide ends here; onBeginDrag leaves velocity_ alone.
void ScrollRect::onInitializePotentialDrag(const PointerEvent&) { velocity_ = {0, 0}; }

void ScrollRect::onBeginDrag(const PointerEvent& e) {
  if (!content || !isActiveAndEnabled()) return;
  Vec2 local;
  if (!toViewLocal(e.position, local)) return;
  // onDrag works from these two start points rather than from the last event, so the elastic
  // resistance does not build up from one event to the next.
  pointerStart_ = local;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::onDrag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  Vec2 local;
  if (!toViewLocal(e.position, local)) return;
  Vec2 position = contentStart_ + (local - pointerStart_);
  Vec2 offset = offsetFor(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Rect view, cb;
    if (bounds(view, cb)) {
      // The position now sits at the limit and offset points inwards, so subtracting pushes it out
      // again by the reduced amount. A pull of 100 past the end of a view of 100 shows as about
      // 35.5.
      if (offset.x != 0) position.x -= rubberDelta(offset.x, view.width);
      if (offset.y != 0) position.y -= rubberDelta(offset.y, view.height);
    }
  }
  setContentPosition(position);
}

void ScrollRect::onEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::onScroll(const PointerEvent& e) {
  if (!content || !isActiveAndEnabled()) return;
  Vec2 d = e.scroll;
  // A wheel turned away from the player brings the top of the content into view.
  d.y = -d.y;
  if (vertical && !horizontal) {
    if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
    d.x = 0;
  }
  if (horizontal && !vertical) {
    // A sideways list takes the wheel as going on along it: turning it towards the player shows what
    // lies to the right.
    if (std::abs(d.y) > std::abs(d.x)) d.x = -d.y;
    d.y = 0;
  }
  Vec2 position = content->anchoredPosition() + d * scrollSensitivity;
  // Elastic content may pass its end here; LateUpdate springs it back.
  if (movementType == MovementType::Clamped) position += offsetFor(position - content->anchoredPosition());
  setContentPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = object().world().time().deltaTime;
  // The drag speed below divides by dt.
  if (dt <= 0) return;
  Vec2 offset = offsetFor(Vec2(0));
  Vec2 position = c->anchoredPosition();
  if (!dragging_ && (offset != Vec2(0) || velocity_ != Vec2(0))) {
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float v = velocity_[axis];
        position[axis] = smoothDamp(position[axis], position[axis] + offset[axis], v, elasticity, dt);
        // Speeds under 1 unit per second count as rest, so the movement ends instead of fading
        // forever.
        if (std::abs(v) < 1) v = 0;
        velocity_[axis] = v;
      } else if (inertia) {
        // Raising to dt makes the slowdown independent of the frame rate: at 0.135, a speed of
        // 1000 is 135 after one second, in 30 steps or in 60.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      position += offsetFor(position - c->anchoredPosition());
    }
    setContentPosition(position);
  }
  if (dragging_ && inertia && havePrev_) {
    Vec2 v = (c->anchoredPosition() - prevPosition_) / dt;
    // Smooths out uneven pointer movement: at dt 0.02 a fifth of the difference is taken over per
    // frame. The cap matters for frames longer than 0.1 seconds.
    velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10);
  }
  prevPosition_ = c->anchoredPosition();
  havePrev_ = true;
}

Vec2 ScrollRect::normalizedPosition() {
  Rect view, cb;
  if (!bounds(view, cb)) return {0, 0};
  Vec2 out(0);
  float hx = cb.width - view.width, hy = cb.height - view.height;
  // hx is the distance the content can travel. Content 300 wide at x -50 in a view of 100 at x 0
  // gives 50 / 200 = 0.25.
  out.x = hx > 0 ? (view.x - cb.x) / hx : (view.x > cb.x ? 1.0f : 0.0f);
  out.y = hy > 0 ? (view.y - cb.y) / hy : (view.y > cb.y ? 1.0f : 0.0f);
  return out;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  RectTransform* c = content.get();
  Rect view, cb;
  if (!c || !bounds(view, cb)) return;
  Vec2 pos = c->anchoredPosition();
  // Reverses normalizedPosition: with the view at x 0, hx 200 and p.x 0.25, the left edge belongs
  // at -50. An axis without travel is left as it is.
  float hx = cb.width - view.width, hy = cb.height - view.height;
  // The content's bounds move with its anchored position.
  if (hx > 0) pos.x += (view.x - p.x * hx) - cb.x;
  if (hy > 0) pos.y += (view.y - p.y * hy) - cb.y;
  setContentPosition(pos);
  // A glide still running would carry the content away from the place just set.
  velocity_ = {0, 0};
}

}  // namespace engine::ui
