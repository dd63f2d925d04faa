#pragma once
// The world's maths types. Y is up; a heading of h degrees turns clockwise seen from above, 0 facing +z;
// rotations by Euler angles apply z, then x, then y (degrees).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace math {
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 right{1, 0, 0};

Quat fromEuler(const Vec3& degrees);
Vec3 toEuler(const Quat& q);  // degrees, each in [0, 360)
Quat angleAxis(float degrees, const Vec3& axis);
// The rotation whose forward is `forward` and whose up leans towards `upHint`.
Quat lookRotation(const Vec3& forward, const Vec3& upHint = up);
float distance(const Vec3& a, const Vec3& b);
// The matrix that scales, then rotates, then moves: translate * rotate * scale, built in place rather
// than as two products (the same values; only a zero's sign may differ).
Mat4 composeTRS(const Vec3& position, const Quat& rotation, const Vec3& scale);
}  // namespace math

}  // namespace engine
