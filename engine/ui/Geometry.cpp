/*
 * Maps screen points back onto an element's plane.
 */
#include "engine/ui/Geometry.h"

#include <cmath>

namespace engine::ui {

bool Placement::screenToLocal(Vec2 screen, Vec2& local) const {
  Mat4 inv = glm::inverse(toScreen);
  Vec4 o = inv * Vec4(screen.x, screen.y, 0, 1);
  Vec4 d = inv * Vec4(0, 0, 1, 0);
  if (std::abs(d.z) < 1e-6f) return false;
  // Follows the screen's depth direction to where local z is 0.
  float t = -o.z / d.z;
  local = {o.x + t * d.x, o.y + t * d.y};
  return true;
}

}  // namespace engine::ui
