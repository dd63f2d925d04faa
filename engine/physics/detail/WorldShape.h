#pragma once
// A collider's shape placed in the world, and the exact tests the queries run on it. Sphere, capsule and
// box tests are closed-form; the rarer pairs (capsule, box or cylinder against a cylinder, capsule against
// a box) go through Bullet's GJK.
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/detail/LocalShape.h"

namespace engine::detail {

struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 center{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 half{0, 0, 0};     // Box: half extents along its own axes
  float radius = 0;       // Sphere, Capsule, Cylinder
  float halfHeight = 0;   // Capsule: half length of the inner segment; Cylinder: half height
  int axis = 1;           // Capsule, Cylinder: the shape's own axis
  Vec3 axisDir{0, 1, 0};  // that axis in world space
  Vec3 aabbMin{0, 0, 0};
  Vec3 aabbMax{0, 0, 0};

  Vec3 segmentA() const { return center - axisDir * halfHeight; }
  Vec3 segmentB() const { return center + axisDir * halfHeight; }
};

// Builds the world shape of `local` on an object with this world pose and scale. Sizes follow the absolute
// scale: a sphere takes the largest axis, a capsule or cylinder the largest across its axis.
WorldShape placeShape(const LocalShape& local, const Vec3& worldCenter, const Quat& worldRotation, const Vec3& scale);
// Only the sizes of that shape (kind, axis, radius, halfHeight, half), as placeShape gives them: enough to
// tell whether a Bullet shape still fits.
WorldShape sizeShape(const LocalShape& local, const Vec3& scale);
// Puts a shape whose sizes are already set (by sizeShape, or by an earlier placing at the same scale) at this
// world pose: placeShape without the sizing.
void placeSized(WorldShape& shape, const Vec3& worldCenter, const Quat& worldRotation);

WorldShape sphereShape(const Vec3& center, float radius);
WorldShape capsuleShape(const Vec3& a, const Vec3& b, float radius);
WorldShape boxShape(const Vec3& center, const Vec3& halfExtents, const Quat& rotation);

// Parameters s and t (0 to 1) of the closest points of segments p1q1 and p2q2. Parallel segments get the
// middle of the stretch they share.
void closestSegmentParameters(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, float& s, float& t);

// True when the two solids share a point (touching counts).
bool overlaps(const WorldShape& a, const WorldShape& b);

// Distance between the two solids by Bullet's GJK (negative: depth of overlap), the general answer that
// the closed-form tests above are checked against.
float signedDistanceByGjk(const WorldShape& a, const WorldShape& b);

// Nearest point of the solid to p (p itself when inside). Box, Cylinder, Sphere and Capsule.
Vec3 closestPoint(const WorldShape& s, const Vec3& p);

struct CastHit {
  float distance = 0;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
};

// First entry of the ray (unit direction) into the solid within maxDistance. A ray that starts inside
// the solid does not hit it.
std::optional<CastHit> raycastShape(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDistance);

// First touch of a sphere of `radius` moving from origin along dir (unit). A sphere that already overlaps
// the solid at the start does not hit it. The point lies on the solid's surface.
std::optional<CastHit> sphereCastShape(const WorldShape& s, const Vec3& origin, float radius, const Vec3& dir,
                                       float maxDistance);

// Slab test of a ray against an axis-aligned box: the entry distance, if the ray meets it within maxDistance.
bool rayHitsAabb(const Vec3& min, const Vec3& max, const Vec3& origin, const Vec3& invDir, float maxDistance);

}  // namespace engine::detail
