/*
 * Hands a capsule's radius, tip-to-tip height and axis to the base; while registered, each setter
 * marks the shape for rebuilding before the next step.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, const Vec3& center, CapsuleDirection direction)
    : radius_(radius), height_(height), direction_(direction) {
  setCenter(center);
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(CapsuleDirection direction) {
  direction_ = direction;
  shapeChanged();
}

detail::ShapeSpec CapsuleCollider::localShape() const {
  detail::ShapeSpec s;
  s.kind = detail::ShapeKind::Capsule;
  s.radius = radius_;
  s.height = height_;
  // The enum's values are the axis numbers the shape code tests: 0 for X, 1 for Y, 2 for Z.
  s.axis = static_cast<int>(direction_);
  return s;
}

}  // namespace engine
