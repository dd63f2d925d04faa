/*
 * A box volume given by its full edge lengths in object space, a unit cube by default; the
 * transform turns it.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& size, const Vec3& center = {0, 0, 0});

  const Vec3& size() const { return size_; }
  void setSize(const Vec3& size);

 protected:
  detail::ShapeSpec localShape() const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
