/*
 * Turns linear progress into curve values with closed formulas and no stored state, so a tween can
 * be evaluated at any progress in any order.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::tween {

float ease(Ease curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float halfPi = std::numbers::pi_v<float> / 2;
  switch (curve) {
    case Ease::Linear: return t;
    case Ease::EaseInSine: return 1.0f - std::cos(t * halfPi);
    case Ease::EaseOutSine: return std::sin(t * halfPi);
    case Ease::EaseInCubic: return t * t * t;
    case Ease::EaseOutCubic: {
      // Shifts progress to -1..0: at t = 0.5, u is -0.5 and the result 0.875.
      float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
  }
  return t;
}

float punch(float amplitude, float t) {
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  // An exponentially damped sine with a period of 0.3 of the duration.
  constexpr float period = 0.3f;
  // With amplitude 22 at t = 0.075 the sine is 1 and the decay about 0.59, giving about 13: the
  // swing never reaches the full amplitude.
  return amplitude * std::pow(2.0f, -10.0f * t) * std::sin(t * 2.0f * std::numbers::pi_v<float> / period);
}

}  // namespace engine::tween
