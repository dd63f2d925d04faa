#pragma once
// The shape of a collider in its object's space, before the transform's scale: what the physics
// world needs to build its world-space shape and its Bullet shape.
#include "engine/core/Math.h"

namespace engine::detail {

enum class ShapeKind { Sphere, Capsule, Box, Cylinder };

struct ShapeSpec {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};  // Box: full size
  float radius = 0.5f;  // Sphere, Capsule, Cylinder
  float height = 1.0f;  // Capsule: end to end, caps included; Cylinder: full height
  int axis = 1;         // Capsule, Cylinder: 0 = x, 1 = y, 2 = z
};

}  // namespace engine::detail
