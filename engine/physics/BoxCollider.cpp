/*
 * Keeps a box's edge lengths and reports each change to the base, which marks the registered shape
 * for rebuilding.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) : size_(size) { setCenter(center); }

void BoxCollider::setSize(const Vec3& size) {
  size_ = size;
  shapeChanged();
}

detail::ShapeSpec BoxCollider::localShape() const {
  detail::ShapeSpec s;
  s.kind = detail::ShapeKind::Box;
  s.size = size_;
  return s;
}

}  // namespace engine
