/*
 * Pulls points beyond the safe radius back onto it, keeping height and direction: (24, 1, 18) lies
 * at 30, so k is 0.6 and the result (14.4, 1, 10.8).
 */
#include "simulation/field/FieldArea.h"

#include <cmath>

namespace HomeScene {

engine::Vec3 FieldArea::OntoField(engine::Vec3 p) {
  const float r = std::hypot(p.x, p.z);
  if (r <= SafeRadius) return p;
  const float k = SafeRadius / r;
  return {p.x * k, p.y, p.z * k};
}

}  // namespace HomeScene
