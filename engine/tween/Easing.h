#pragma once

namespace engine::tween {

enum class Ease { Linear, EaseInSine, EaseOutSine, EaseInCubic, EaseOutCubic };
enum class Loop { None, Loop, PingPong };

// The eased progress for a linear progress t in [0, 1]; 0 and 1 map to themselves.
float ease(Ease curve, float t);
// A punch: a shake that starts at 0, swings out towards the amplitude and dies away to 0 at t = 1.
float punch(float amplitude, float t);

}  // namespace engine::tween
