/*
 * Turns anchors, pivot and size into rectangles and matrices relative to a parent placement. A
 * rectangle's size is the parent's anchor span plus sizeDelta, and its origin is its own pivot.
 * The position lives in the transform alone; the edge offsets are computed from it and sizeDelta,
 * and writing one of them changes both.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

Vec2 RectTransform::anchoredPosition() const {
  const Vec3& p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  Vec3 l = transform().localPosition();
  transform().setLocalPosition({p.x, p.y, l.z});
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta * (Vec2(1) - pivot); }

void RectTransform::setOffsetMin(Vec2 v) {
  // The size takes the whole change and the pivot moves by the share that keeps the opposite edge
  // still. With pivot 0.5, size 100 and position 0, moving the offset from -50 to -30 gives size
  // 80 and position 10, so offsetMax stays 50.
  Vec2 offset = v - offsetMin();
  sizeDelta -= offset;
  setAnchoredPosition(anchoredPosition() + offset * (Vec2(1) - pivot));
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  sizeDelta += offset;
  setAnchoredPosition(anchoredPosition() + offset * pivot);
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // The offsets place the edges exactly whatever the pivot.
  setOffsetMin({left, bottom});
  setOffsetMax({-right, -top});
}

void RectTransform::anchorAt(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  setAnchoredPosition(position);
}

void RectTransform::setSize(Vec2 size) {
  Placement parent;
  Rect pr{};
  // Without a placed parent, pr stays zero-sized and sizeDelta becomes the full size. Under a
  // parent 400 wide with anchors 0 to 1, a size of 300 stores -100.
  if (auto* p = transform().parent(); p && UiSystem::of(object().world()).placementOf(p->object(), parent)) pr = parent.rect;
  sizeDelta = size - Vec2(pr.width * (anchorMax.x - anchorMin.x), pr.height * (anchorMax.y - anchorMin.y));
}

Rect RectTransform::rectIn(const Rect& pr) const {
  float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

namespace {
Placement place(const Placement& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, const Transform& tr) {
  const Rect& pr = parent.rect;
  const Vec3& lp = tr.localPosition();
  // The reference point lies between the anchors at the pivot's fraction: parent x -200, width
  // 400, anchors 0 to 1, pivot 0.5 and local x 10 give 10.
  float px = pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) + lp.x;
  float py = pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) + lp.y;
  Mat4 local = glm::translate(Mat4(1.0f), Vec3(px, py, lp.z)) * glm::mat4_cast(tr.localRotation()) *
               glm::scale(Mat4(1.0f), tr.localScale());
  float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  Placement out;
  out.toScreen = parent.toScreen * local;
  out.rect = {-pivot.x * w, -pivot.y * h, w, h};
  return out;
}
}  // namespace

Placement RectTransform::placeIn(const Placement& parent) const {
  return place(parent, anchorMin, anchorMax, pivot, sizeDelta, transform());
}

Placement placeChild(const Placement& parent, const SceneObject& child) {
  if (auto* rt = child.getComponent<RectTransform>()) return rt->placeIn(parent);
  // The child gets its parent's size, yet its own transform still shifts, turns and scales it.
  return place(parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, child.transform());
}

bool RectTransform::placement(Placement& out) const {
  return UiSystem::of(object().world()).placementOf(object(), out);
}

Rect RectTransform::rect() const {
  Placement p;
  return placement(p) ? p.rect : Rect{};
}

}  // namespace engine::ui
