/*
 * A collider that adds just a radius, 0.5 by default, and leaves its centre to the base class's
 * setCenter().
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const Vec3& center = {0, 0, 0});

  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  detail::ShapeSpec localShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
