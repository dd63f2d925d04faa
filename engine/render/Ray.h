#pragma once
#include "engine/core/Math.h"

namespace engine {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  Vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
