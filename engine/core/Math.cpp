/*
 * Converts between Euler angles in degrees, quaternions and matrices. fromEuler and toEuler share
 * one order, Ry * Rx * Rz, and must change together.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace engine::math {

Quat angleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

Quat fromEuler(const Vec3& d) {
  return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

namespace {
float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Rounding can turn a tiny negative angle into 360 after the addition; such values become 0.
  if (r >= 360.0f - 1e-4f) r = 0;
  return r;
}
}  // namespace

Vec3 toEuler(const Quat& q) {
  // Inverse of Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  float sx = -m[2][1];
  // Rounding can push the value just past 1, where asin gives NaN.
  sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near 90 degrees of pitch, y and z turn about the same axis and cannot be told apart, so y
    // takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Mat4 composeTRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Mat4 m = glm::mat4_cast(rotation);
  // Scaling the columns applies scale first, then rotation, then translation.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1.0f);
  return m;
}

// The result turns +Z towards f; a near-zero f gives the identity.
Quat lookRotation(const Vec3& f, const Vec3& upHint) {
  float len = glm::length(f);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  Vec3 z = f / len;
  Vec3 x = glm::cross(upHint, z);
  if (glm::length(x) < 1e-6f) {
    // Looking straight along the up hint: pick any perpendicular.
    x = glm::cross(Vec3{0, 0, 1}, z);
    if (glm::length(x) < 1e-6f) x = glm::cross(Vec3{1, 0, 0}, z);
  }
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

}  // namespace engine::math
