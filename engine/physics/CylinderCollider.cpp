/*
 * Hands a cylinder's radius and full height to the base, marking a registered shape for rebuilding
 * on each change.
 */
#include "engine/physics/CylinderCollider.h"

namespace engine {

CylinderCollider::CylinderCollider(float radius, float height, const Vec3& center)
    : radius_(radius), height_(height) {
  setCenter(center);
}

void CylinderCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CylinderCollider::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

detail::ShapeSpec CylinderCollider::localShape() const {
  detail::ShapeSpec s;
  s.kind = detail::ShapeKind::Cylinder;
  s.radius = radius_;
  s.height = height_;
  // Fixed to y: only a cylinder on this axis can be a face that crowd bodies rest on.
  s.axis = 1;
  return s;
}

}  // namespace engine
