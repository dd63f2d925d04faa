/*
 * Supplies a sphere's shape; the radius is stored before shapeChanged() runs, so localShape() then
 * already gives the new one.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

SphereCollider::SphereCollider(float radius, const Vec3& center) : radius_(radius) { setCenter(center); }

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

detail::ShapeSpec SphereCollider::localShape() const {
  detail::ShapeSpec s;
  s.kind = detail::ShapeKind::Sphere;
  s.radius = radius_;
  return s;
}

}  // namespace engine
