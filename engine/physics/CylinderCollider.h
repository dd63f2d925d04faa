#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An upright cylinder (along the object's y axis): a flat one is a round floor such as the snow field.
class CylinderCollider final : public Collider {
 public:
  CylinderCollider() = default;
  CylinderCollider(float radius, float height, const Vec3& center = {0, 0, 0});

  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);

 protected:
  detail::ShapeSpec localShape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 1.0f;
};

}  // namespace engine
