/*
 * Turns collider shapes into sized, posed world-space shapes and answers closest-point, overlap,
 * distance, ray and sphere-cast queries on them. Sizing comes first, then the pose, then the
 * bounding box, which is derived from both and goes stale if either is changed afterwards. Queries
 * switch on the shape kind: closed formulas serve most pairs, Bullet's GJK serves those with a box
 * or cylinder that have none, and a step-by-step march serves the sphere cast against a cylinder.
 * Casts take a unit direction, so that hit parameters are distances, and report no hit when they
 * start inside or touching the shape.
 */
#include "engine/physics/detail/WorldShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

namespace engine::detail {

namespace {

// Compared with plain lengths, direction components and squared lengths alike; as a squared length
// it means about 0.0003 units.
constexpr float kEps = 1e-7f;
// The floor for scaled sizes, which keeps a zero scale from producing a flat or empty solid.
constexpr float kMinSize = 1e-5f;
constexpr float kGjkMargin = 1e-4f;

float maxOf(const Vec3& v) { return std::max({v.x, v.y, v.z}); }

Vec3 unitAxis(int axis) {
  Vec3 a{0, 0, 0};
  a[axis] = 1;
  return a;
}

// Reads the finished centre, rotation, axis and sizes, so it has to be the last step of building
// or moving a shape.
void computeAabb(WorldShape& s) {
  switch (s.kind) {
    case ShapeKind::Sphere:
      s.aabbMin = s.center - Vec3(s.radius);
      s.aabbMax = s.center + Vec3(s.radius);
      break;
    case ShapeKind::Capsule: {
      Vec3 a = s.segmentA(), b = s.segmentB();
      s.aabbMin = glm::min(a, b) - Vec3(s.radius);
      s.aabbMax = glm::max(a, b) + Vec3(s.radius);
      break;
    }
    case ShapeKind::Box: {
      glm::mat3 m = glm::mat3_cast(s.rotation);
      Vec3 ext{0, 0, 0};
      // Column j is the box's j-th axis in world space, and each axis adds its absolute reach. A
      // unit half cube turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
      for (int j = 0; j < 3; ++j) ext += glm::abs(m[j]) * s.half[j];
      s.aabbMin = s.center - ext;
      s.aabbMax = s.center + ext;
      break;
    }
    case ShapeKind::Cylinder: {
      Vec3 ext;
      for (int i = 0; i < 3; ++i) {
        float u = s.axisDir[i];
        // The axis contributes its slanted half height and the end disc its radius times the sine
        // of the angle to this world axis. With u = 0.707, half height 2 and radius 1 that is
        // 1.414 + 0.707 = 2.121. The max keeps rounding of u past 1 from giving the root a
        // negative number.
        ext[i] = std::fabs(u) * s.halfHeight + s.radius * std::sqrt(std::max(0.0f, 1.0f - u * u));
      }
      s.aabbMin = s.center - ext;
      s.aabbMax = s.center + ext;
      break;
    }
  }
}

// The shortest rotation taking +y onto dir (unit).
Quat rotationFromUp(const Vec3& dir) {
  const Vec3 up{0, 1, 0};
  float c = glm::dot(up, dir);
  // Here 1 + c and the cross product both approach zero, so the formula below would normalise a
  // null quaternion.
  if (c < -0.999999f) return Quat(0, 1, 0, 0);  // half a turn about x
  Vec3 v = glm::cross(up, dir);
  // (1 + cos, sin * axis) points the same way as the half-angle quaternion, so normalising is
  // enough. For dir = +x it gives (1, 0, 0, -1) before scaling, a quarter turn about -z.
  return glm::normalize(Quat(1 + c, v.x, v.y, v.z));
}

Vec3 closestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  Vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // A segment shrunk to a point would divide by nearly zero below.
  if (len2 < kEps) return a;
  float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Squared distance between segments p1q1 and p2q2 (closest points of two segments).
float segmentSegmentDistance2(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2;
  float s = 0, t = 0;
  closestSegmentParameters(p1, q1, p2, q2, s, t);
  Vec3 c1 = p1 + d1 * s, c2 = p2 + d2 * t;
  return glm::dot(c1 - c2, c1 - c2);
}

// Separating-axis test: two boxes are apart exactly when their projections are disjoint on one of
// 15 axes, the three face normals of each and the nine cross products of their edges. Strict
// comparisons make touching boxes overlap.
bool boxBox(const WorldShape& a, const WorldShape& b) {
  glm::mat3 ma = glm::mat3_cast(a.rotation), mb = glm::mat3_cast(b.rotation);
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The axes of b written in a's frame; both sets of extents and the offset t are then
      // compared in that frame.
      R[i][j] = glm::dot(ma[i], mb[j]);
      AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;  // near-parallel edges give a null cross product
    }
  Vec3 d = b.center - a.center;
  float t[3] = {glm::dot(d, ma[0]), glm::dot(d, ma[1]), glm::dot(d, ma[2])};
  const Vec3& ea = a.half;
  const Vec3& eb = b.half;
  // Face normals of a, where its own reach is simply its half extent.
  for (int i = 0; i < 3; ++i) {
    float ra = ea[i];
    float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  // Face normals of b, with a's extents and the centre offset projected onto them.
  for (int i = 0; i < 3; ++i) {
    float ra = ea[0] * AbsR[0][i] + ea[1] * AbsR[1][i] + ea[2] * AbsR[2][i];
    float rb = eb[i];
    if (std::fabs(t[0] * R[0][i] + t[1] * R[1][i] + t[2] * R[2][i]) > ra + rb) return false;
  }
  // Edge i of a crossed with edge j of b. The axis is perpendicular to both edges, so neither
  // extent ea[i] nor eb[j] appears in the sums. The axis is not unit length, but both sides of the
  // comparison scale alike.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }

// A Bullet convex shape for GJK, built in place.
using GjkShape = std::variant<std::monostate, btSphereShape, btCapsuleShape, btCapsuleShapeX, btCapsuleShapeZ,
                              btBoxShape, btCylinderShape, btCylinderShapeX, btCylinderShapeZ>;

// The returned pointer refers into out, so it is valid while out lives and is not filled again.
btConvexShape* buildGjkShape(const WorldShape& s, GjkShape& out) {
  // sphereShape and capsuleShape allow a zero radius, which is raised here before Bullet sees it.
  float r = std::max(s.radius, kMinSize);
  switch (s.kind) {
    case ShapeKind::Sphere:
      return &out.emplace<btSphereShape>(r);
    case ShapeKind::Capsule:
      // Bullet wants the distance between the cap centres, which is twice halfHeight, not the
      // end-to-end height.
      if (s.axis == 0) return &out.emplace<btCapsuleShapeX>(r, 2 * s.halfHeight);
      if (s.axis == 2) return &out.emplace<btCapsuleShapeZ>(r, 2 * s.halfHeight);
      return &out.emplace<btCapsuleShape>(r, 2 * s.halfHeight);
    case ShapeKind::Box: {
      // Bullet rounds edges by the margin: keep it tiny so the box stays sharp.
      auto& box = out.emplace<btBoxShape>(bt(glm::max(s.half, Vec3(kMinSize))));
      box.setMargin(kGjkMargin);
      return &box;
    }
    case ShapeKind::Cylinder: {
      float h = std::max(s.halfHeight, kMinSize);
      btCylinderShape* cylinder = nullptr;
      if (s.axis == 0)
        cylinder = &out.emplace<btCylinderShapeX>(btVector3(h, r, r));
      else if (s.axis == 2)
        cylinder = &out.emplace<btCylinderShapeZ>(btVector3(r, r, h));
      else
        cylinder = &out.emplace<btCylinderShape>(btVector3(r, h, r));
      // The same small margin as for the box, since the default one would round the rim.
      cylinder->setMargin(kGjkMargin);
      return cylinder;
    }
  }
  // Reached just for a kind outside the enum.
  return &out.emplace<btSphereShape>(r);
}

// Bullet's quaternion takes w last, while the Quat constructor used above takes it first.
btTransform btPose(const WorldShape& s) {
  return btTransform(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w), bt(s.center));
}

// Overlap for pairs without a closed formula here. A failed distance query counts as overlap,
// because Bullet reports intersecting cores that way.
bool gjkOverlap(const WorldShape& a, const WorldShape& b) {
  GjkShape sa, sb;
  btConvexShape* ca = buildGjkShape(a, sa);
  btConvexShape* cb = buildGjkShape(b, sb);
  btTransform ta = btPose(a), tb = btPose(b);
  btGjkEpaSolver2::sResults res;
  // Distance works on the shapes' cores; their margins (the capsule's radius, the box's rounding) add on.
  if (!btGjkEpaSolver2::Distance(ca, ta, cb, tb, bt(b.center - a.center), res)) return true;
  // A capsule of radius 0.5 against a box with margin 0.0001 touches once its core segment is
  // within 0.5001 of the box's core.
  return res.distance <= ca->getMargin() + cb->getMargin();
}

// Zero inside the solid, up to rounding, so it cannot tell how deep a point lies.
float distanceToShape(const WorldShape& s, const Vec3& p) { return glm::length(p - closestPoint(s, p)); }

// Solves t * t + 2 * b * t + cc = 0, which holds just for unit d. From 5 units away towards a
// sphere of radius 1, b = -5 and cc = 24, so disc = 1 and t = 5 - 1 = 4.
std::optional<CastHit> raySphere(const Vec3& c, float r, const Vec3& o, const Vec3& d, float maxD) {
  Vec3 m = o - c;
  float b = glm::dot(m, d);
  float cc = glm::dot(m, m) - r * r;
  // A start inside or on the sphere, or a ray leading away from the centre, has no entry ahead.
  if (cc <= 0 || b > 0) return std::nullopt;
  float disc = b * b - cc;
  if (disc < 0) return std::nullopt;
  float t = std::max(0.0f, -b - std::sqrt(disc));
  if (t > maxD) return std::nullopt;
  CastHit h;
  h.distance = t;
  h.point = o + d * t;
  // A zero radius has no surface direction, so the reversed ray stands in for the normal.
  h.normal = r > 0 ? (h.point - c) / r : -d;
  return h;
}

// A capsule is a side wall plus two end spheres, and the nearest entry among the three is the hit.
// Testing whole spheres is fine: from outside, a ray meets the wall before any part of a sphere
// hidden within it.
std::optional<CastHit> rayCapsule(const Vec3& a, const Vec3& b, float r, const Vec3& o, const Vec3& d, float maxD) {
  if (glm::length(o - closestOnSegment(o, a, b)) <= r) return std::nullopt;
  std::optional<CastHit> best;
  auto consider = [&](std::optional<CastHit> h) {
    if (h && (!best || h->distance < best->distance)) best = h;
  };
  Vec3 ab = b - a;
  float len = glm::length(ab);
  if (len > kMinSize) {
    Vec3 u = ab / len;
    Vec3 m = o - a;
    // Removing the part along the axis turns the wall into a circle in a plane, giving A * t * t +
    // 2 * B * t + C = 0.
    Vec3 dp = d - u * glm::dot(d, u);
    Vec3 mp = m - u * glm::dot(m, u);
    float A = glm::dot(dp, dp), B = glm::dot(mp, dp), C = glm::dot(mp, mp) - r * r;
    // A ray along the axis never crosses the wall, which leaves the end spheres to decide.
    if (A > kEps) {
      float disc = B * B - A * C;
      if (disc >= 0) {
        float t = (-B - std::sqrt(disc)) / A;
        if (t >= 0 && t <= maxD) {
          Vec3 p = o + d * t;
          float axial = glm::dot(p - a, u);
          // Beyond either end the infinite wall is not part of the capsule.
          if (axial >= 0 && axial <= len) {
            Vec3 q = a + u * axial;
            consider(CastHit{t, p, glm::normalize(p - q)});
          }
        }
      }
    }
  }
  consider(raySphere(a, r, o, d, maxD));
  consider(raySphere(b, r, o, d, maxD));
  return best;
}

// Slab test in the box's own frame: the ray is inside the box while it is inside all three slabs,
// from the latest entry to the earliest exit. With half size 1, a start at x = -4 heading along +x
// enters at 3 and exits at 5, and its normal is -x.
std::optional<CastHit> rayBox(const WorldShape& s, const Vec3& o, const Vec3& d, float maxD) {
  Quat inv = glm::inverse(s.rotation);
  Vec3 lo = inv * (o - s.center);
  Vec3 ld = inv * d;
  if (std::fabs(lo.x) <= s.half.x && std::fabs(lo.y) <= s.half.y && std::fabs(lo.z) <= s.half.z) return std::nullopt;
  float tEnter = -1e30f, tExit = 1e30f;
  int axis = -1;
  float sign = 1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to a slab either misses outright or is not limited by it, and dividing would
    // blow up.
    if (std::fabs(ld[i]) < kEps) {
      if (std::fabs(lo[i]) > s.half[i]) return std::nullopt;
      continue;
    }
    float t1 = (-s.half[i] - lo[i]) / ld[i];
    float t2 = (s.half[i] - lo[i]) / ld[i];
    float faceSign = -1;  // entering through the low face
    if (t1 > t2) {
      std::swap(t1, t2);
      faceSign = 1;
    }
    // The slab entered last is the face that is struck; on an exact tie the lower axis keeps it.
    if (t1 > tEnter) {
      tEnter = t1;
      axis = i;
      sign = faceSign;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return std::nullopt;
  }
  // A negative entry means the box lies behind the start.
  if (axis < 0 || tEnter < 0 || tEnter > maxD) return std::nullopt;
  CastHit h;
  h.distance = tEnter;
  h.point = o + d * tEnter;
  Vec3 n{0, 0, 0};
  n[axis] = sign;
  // Only the normal needs turning back, since rotation leaves the distance unchanged.
  h.normal = s.rotation * n;
  return h;
}

// Ray against the cylinder of radius r and half height h around the shape's axis.
std::optional<CastHit> rayCylinder(const WorldShape& s, float r, float h, const Vec3& o, const Vec3& d, float maxD) {
  // The size comes in as parameters rather than from s so that a sphere cast can pass a grown
  // cylinder.
  const Vec3& u = s.axisDir;
  Vec3 m = o - s.center;
  float y0 = glm::dot(m, u);
  Vec3 mp = m - u * y0;
  if (std::fabs(y0) <= h && glm::dot(mp, mp) <= r * r) return std::nullopt;
  std::optional<CastHit> best;
  float dy = glm::dot(d, u);
  Vec3 dp = d - u * dy;
  float A = glm::dot(dp, dp), B = glm::dot(mp, dp), C = glm::dot(mp, mp) - r * r;
  if (A > kEps) {
    float disc = B * B - A * C;
    if (disc >= 0) {
      float t = (-B - std::sqrt(disc)) / A;
      // The wall counts only between the caps; above or below them the ray may still enter through
      // a cap.
      if (t >= 0 && t <= maxD && std::fabs(y0 + dy * t) <= h) {
        Vec3 radial = mp + dp * t;
        best = CastHit{t, o + d * t, glm::normalize(radial)};
      }
    }
  }
  // A ray running level with the caps cannot cross them.
  if (std::fabs(dy) > kEps) {
    for (float side : {1.0f, -1.0f}) {
      float t = (side * h - y0) / dy;
      if (t < 0 || t > maxD || (best && t >= best->distance)) continue;
      Vec3 radial = mp + dp * t;
      // The crossing has to lie within the disc and run against the cap's outward normal, which
      // rules out the cap where the ray leaves.
      if (glm::dot(radial, radial) <= r * r && side * dy < 0) best = CastHit{t, o + d * t, u * side};
    }
  }
  return best;
}

// Sphere cast against a box: the ray against the box grown by the radius, with rounded edges and corners.
std::optional<CastHit> sphereCastBox(const WorldShape& s, const Vec3& o, float R, const Vec3& d, float maxD) {
  if (distanceToShape(s, o) <= R) return std::nullopt;
  Quat inv = glm::inverse(s.rotation);
  Vec3 lo = inv * (o - s.center);
  Vec3 ld = inv * d;
  std::optional<CastHit> best;  // in the box's own space
  auto consider = [&](std::optional<CastHit> h) {
    if (h && (!best || h->distance < best->distance)) best = h;
  };
  const Vec3& e = s.half;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(ld[i]) < kEps) continue;
    for (float side : {1.0f, -1.0f}) {
      // A face can be entered just against its outward normal, so at most one of each opposite
      // pair is tried.
      if (side * ld[i] >= 0) continue;  // moving away from that face
      float t = (side * (e[i] + R) - lo[i]) / ld[i];
      if (t < 0 || t > maxD) continue;
      Vec3 p = lo + ld * t;
      int j = (i + 1) % 3, k = (i + 2) % 3;
      // The pushed-out face is flat just over the original face; beyond it the grown shape is
      // round and belongs to the edge capsules below.
      if (std::fabs(p[j]) <= e[j] && std::fabs(p[k]) <= e[k]) {
        Vec3 n{0, 0, 0};
        n[i] = side;
        consider(CastHit{t, p, n});
      }
    }
  }
  // Three directions with four sign pairs give the twelve edges. Each becomes a capsule of radius
  // R, whose round ends also cover the corners.
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3, k = (i + 2) % 3;
    for (float sj : {-1.0f, 1.0f})
      for (float sk : {-1.0f, 1.0f}) {
        Vec3 a{0, 0, 0}, b{0, 0, 0};
        a[i] = -e[i];
        b[i] = e[i];
        a[j] = b[j] = sj * e[j];
        a[k] = b[k] = sk * e[k];
        consider(rayCapsule(a, b, R, lo, ld, maxD));
      }
  }
  if (!best) return std::nullopt;
  CastHit h;
  h.distance = best->distance;
  h.normal = s.rotation * best->normal;
  // The sphere's centre at the hit, moved back by R along the normal, is the touching point on the
  // box itself.
  h.point = o + d * h.distance - h.normal * R;
  return h;
}

// Sphere cast by conservative advancement: the distance to a convex solid never shrinks faster than the
// sphere moves, so stepping by it reaches the first touch from below.
std::optional<CastHit> sphereCastAdvance(const WorldShape& s, const Vec3& o, float R, const Vec3& d, float maxD,
                                         float start) {
  // start must not lie past the first touch, as the march goes forward only.
  float t = start;
  for (int iter = 0; iter < 512 && t <= maxD; ++iter) {
    Vec3 p = o + d * t;
    Vec3 q = closestPoint(s, p);
    float dist = glm::length(p - q);
    float f = dist - R;
    // The steps can shrink towards the surface without reaching it, so a small gap counts as
    // touching.
    if (f <= 1e-5f) {
      CastHit h;
      h.distance = t;
      h.point = q;
      // With the centre practically on the surface there is no usable direction to normalise.
      h.normal = dist > kEps ? (p - q) / dist : -d;
      return h;
    }
    // Head-on with R = 0.5 and a surface 3 away, the first step is 2.5 and lands on the touch; a
    // slanted approach takes several shorter steps.
    t += f;
  }
  // Running out of range or of iterations both end as no hit.
  return std::nullopt;
}

}  // namespace

// Applies the scale but no pose; placeSized must follow before the shape is queried. Sizes and
// scale are taken by absolute value, so mirroring has no effect.
WorldShape sizeShape(const LocalShape& local, const Vec3& scale) {
  WorldShape w;
  w.kind = local.kind;
  Vec3 s = glm::abs(scale);
  int a = std::clamp(local.axis, 0, 2);
  w.axis = a;
  // Round shapes cannot become elliptical, so the larger of the two scales across the axis sets
  // the radius.
  float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  switch (local.kind) {
    case ShapeKind::Sphere:
      w.radius = std::max(kMinSize, std::fabs(local.radius) * maxOf(s));
      break;
    case ShapeKind::Capsule: {
      w.radius = std::max(kMinSize, std::fabs(local.radius) * across);
      float h = std::fabs(local.height) * s[a];
      // Local height includes the caps. With radius 0.5, height 2, axis y and scale (1, 3, 2), the
      // radius is 1 and h is 6, leaving a half segment of 3 - 1 = 2. A capsule shorter than its
      // own diameter becomes a sphere.
      w.halfHeight = std::max(0.0f, h * 0.5f - w.radius);
      break;
    }
    case ShapeKind::Box:
      w.half = glm::max(glm::abs(local.size) * 0.5f * s, Vec3(kMinSize));
      break;
    case ShapeKind::Cylinder:
      w.radius = std::max(kMinSize, std::fabs(local.radius) * across);
      w.halfHeight = std::max(kMinSize, std::fabs(local.height) * s[a] * 0.5f);
      break;
  }
  return w;
}

WorldShape placeShape(const LocalShape& local, const Vec3& worldCenter, const Quat& worldRotation, const Vec3& scale) {
  WorldShape w = sizeShape(local, scale);
  placeSized(w, worldCenter, worldRotation);
  return w;
}

// Can be repeated on an already sized shape as it moves. The rotation is stored as given, so it
// should be of unit length.
void placeSized(WorldShape& w, const Vec3& worldCenter, const Quat& worldRotation) {
  w.center = worldCenter;
  w.rotation = worldRotation;
  // Set before the bounding box, which reads it for a cylinder.
  w.axisDir = worldRotation * unitAxis(w.axis);
  computeAabb(w);
}

// Unlike sizeShape this allows radius zero, which makes a point; negative radii become zero too.
WorldShape sphereShape(const Vec3& center, float radius) {
  WorldShape w;
  w.kind = ShapeKind::Sphere;
  w.center = center;
  w.radius = std::max(0.0f, radius);
  computeAabb(w);
  return w;
}

WorldShape capsuleShape(const Vec3& a, const Vec3& b, float radius) {
  WorldShape w;
  w.kind = ShapeKind::Capsule;
  w.center = (a + b) * 0.5f;
  w.radius = std::max(0.0f, radius);
  Vec3 ab = b - a;
  float len = glm::length(ab);
  w.halfHeight = len * 0.5f;
  w.axis = 1;
  // Coincident ends have no direction, so +y is used and the capsule acts as a sphere.
  w.axisDir = len > kMinSize ? ab / len : Vec3(0, 1, 0);
  // Needed for the GJK path, which builds a y-aligned Bullet capsule and poses it by this rotation
  // rather than by axisDir.
  w.rotation = rotationFromUp(w.axisDir);
  computeAabb(w);
  return w;
}

WorldShape boxShape(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
  WorldShape w;
  w.kind = ShapeKind::Box;
  w.center = center;
  w.rotation = glm::normalize(rotation);
  w.half = glm::abs(halfExtents);
  computeAabb(w);
  return w;
}

// Returns the point itself when it is inside the solid, not the nearest surface point, so
// distances from it are never negative.
Vec3 closestPoint(const WorldShape& s, const Vec3& p) {
  switch (s.kind) {
    case ShapeKind::Sphere: {
      Vec3 d = p - s.center;
      float len = glm::length(d);
      // Division happens just when len exceeds a radius that is not negative, so len is not zero
      // there.
      return len <= s.radius ? p : s.center + d * (s.radius / len);
    }
    case ShapeKind::Capsule: {
      Vec3 q = closestOnSegment(p, s.segmentA(), s.segmentB());
      Vec3 d = p - q;
      float len = glm::length(d);
      return len <= s.radius ? p : q + d * (s.radius / len);
    }
    case ShapeKind::Box: {
      Vec3 local = glm::inverse(s.rotation) * (p - s.center);
      Vec3 clamped = glm::clamp(local, -s.half, s.half);
      return s.center + s.rotation * clamped;
    }
    case ShapeKind::Cylinder: {
      Vec3 m = p - s.center;
      float y = glm::dot(m, s.axisDir);
      Vec3 radial = m - s.axisDir * y;
      float rl = glm::length(radial);
      // Height and radial distance are limited independently. With half height 1 and radius 2, a
      // point 5 out and 3 up maps to 2 out and 1 up, on the rim.
      float cy = std::clamp(y, -s.halfHeight, s.halfHeight);
      Vec3 cr = rl > s.radius ? radial * (s.radius / rl) : radial;
      return s.center + s.axisDir * cy + cr;
    }
  }
  return p;
}

bool overlaps(const WorldShape& x, const WorldShape& y) {
  const WorldShape* a = &x;
  const WorldShape* b = &y;
  // Sorting by enum value halves the pairs to handle, so the cases below depend on the order
  // Sphere, Capsule, Box, Cylinder.
  if (static_cast<int>(a->kind) > static_cast<int>(b->kind)) std::swap(a, b);
  switch (a->kind) {
    case ShapeKind::Sphere:
      switch (b->kind) {
        case ShapeKind::Sphere: {
          float r = a->radius + b->radius;
          Vec3 d = a->center - b->center;
          return glm::dot(d, d) <= r * r;
        }
        case ShapeKind::Capsule: {
          float r = a->radius + b->radius;
          Vec3 d = a->center - closestOnSegment(a->center, b->segmentA(), b->segmentB());
          return glm::dot(d, d) <= r * r;
        }
        // Box or cylinder: the sphere overlaps when the solid's nearest point is within its
        // radius, and a centre inside gives distance zero.
        default: {
          Vec3 d = a->center - closestPoint(*b, a->center);
          return glm::dot(d, d) <= a->radius * a->radius;
        }
      }
    case ShapeKind::Capsule:
      if (b->kind == ShapeKind::Capsule) {
        float r = a->radius + b->radius;
        return segmentSegmentDistance2(a->segmentA(), a->segmentB(), b->segmentA(), b->segmentB()) <= r * r;
      }
      return gjkOverlap(*a, *b);
    case ShapeKind::Box:
      if (b->kind == ShapeKind::Box) return boxBox(*a, *b);
      return gjkOverlap(*a, *b);
    case ShapeKind::Cylinder:
      return gjkOverlap(*a, *b);
  }
  return false;
}

// Positive when apart, negative when overlapping. Separated cores give their gap less both
// margins, so a capsule of radius 0.5 with a core gap of 0.3 comes out near -0.2. Penetration is
// needed once the cores themselves meet.
float signedDistanceByGjk(const WorldShape& a, const WorldShape& b) {
  GjkShape sa, sb;
  btConvexShape* ca = buildGjkShape(a, sa);
  btConvexShape* cb = buildGjkShape(b, sb);
  btTransform ta = btPose(a), tb = btPose(b);
  btGjkEpaSolver2::sResults res;
  if (btGjkEpaSolver2::Distance(ca, ta, cb, tb, bt(b.center - a.center), res))
    return res.distance - ca->getMargin() - cb->getMargin();
  // If no depth can be found, a token overlap still keeps the sign right.
  if (!btGjkEpaSolver2::Penetration(ca, ta, cb, tb, bt(b.center - a.center), res)) return -kMinSize;
  // Bullet counts the margins in this query and reports depth as a negative distance, so nothing
  // is subtracted.
  return res.distance;
}

std::optional<CastHit> raycastShape(const WorldShape& s, const Vec3& o, const Vec3& d, float maxD) {
  switch (s.kind) {
    case ShapeKind::Sphere:
      return raySphere(s.center, s.radius, o, d, maxD);
    case ShapeKind::Capsule:
      return rayCapsule(s.segmentA(), s.segmentB(), s.radius, o, d, maxD);
    case ShapeKind::Box:
      return rayBox(s, o, d, maxD);
    case ShapeKind::Cylinder:
      return rayCylinder(s, s.radius, s.halfHeight, o, d, maxD);
  }
  return std::nullopt;
}

std::optional<CastHit> sphereCastShape(const WorldShape& s, const Vec3& o, float R, const Vec3& d, float maxD) {
  switch (s.kind) {
    case ShapeKind::Sphere: {
      // Sweeping a sphere equals casting a ray at the shape grown by R. The hit is then the moving
      // centre's position, so the point is pulled back to the real surface: radius 1 and R = 0.5
      // from 5 away give distance 3.5 and a point 1 from the centre.
      auto h = raySphere(s.center, s.radius + R, o, d, maxD);
      if (h) h->point = s.center + h->normal * s.radius;
      return h;
    }
    case ShapeKind::Capsule: {
      auto h = rayCapsule(s.segmentA(), s.segmentB(), s.radius + R, o, d, maxD);
      if (h) h->point = h->point - h->normal * R;
      return h;
    }
    case ShapeKind::Box:
      return sphereCastBox(s, o, R, d, maxD);
    case ShapeKind::Cylinder: {
      if (distanceToShape(s, o) <= R) return std::nullopt;
      // The cylinder grown by R in every direction holds the swept solid: its entry is a safe start.
      auto bound = rayCylinder(s, s.radius + R, s.halfHeight + R, o, d, maxD);
      if (!bound) return std::nullopt;
      // The bound has a sharp rim while the swept solid has a rounded one, so its entry may fall
      // short of the touch and the march closes the rest.
      return sphereCastAdvance(s, o, R, d, maxD, bound->distance);
    }
  }
  return std::nullopt;
}

// invDir holds the reciprocals of the direction, infinite for a zero component. A start inside the
// box counts as a hit, because the interval begins at 0.
bool rayHitsAabb(const Vec3& min, const Vec3& max, const Vec3& o, const Vec3& invDir, float maxD) {
  float t0 = 0, t1 = maxD;
  for (int i = 0; i < 3; ++i) {
    // For a parallel ray the two values are opposite infinities between the planes, leaving the
    // interval alone, and equal ones outside, which empties it.
    float a = (min[i] - o[i]) * invDir[i];
    float b = (max[i] - o[i]) * invDir[i];
    if (std::isnan(a) || std::isnan(b)) {  // parallel ray exactly on a slab plane
      if (o[i] < min[i] || o[i] > max[i]) return false;
      continue;
    }
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

// A squared length, so segments up to 0.000001 long count as points; also used below as a relative
// limit for parallel directions.
constexpr float kTinyLength2 = 1e-12f;

// Finds s and t in [0, 1] so that p1 + d1 * s and p2 + d2 * t are the closest points. Segments
// that are points are handled first, since the later steps divide by a and e.
void closestSegmentParameters(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, float& s, float& t) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  s = 0;
  t = 0;
  if (a <= kTinyLength2 && e <= kTinyLength2) return;
  if (a <= kTinyLength2) {
    t = std::clamp(f / e, 0.0f, 1.0f);
    return;
  }
  const float c = glm::dot(d1, r);
  if (e <= kTinyLength2) {
    s = std::clamp(-c / a, 0.0f, 1.0f);
    return;
  }
  const float b = glm::dot(d1, d2);
  const float denom = a * e - b * b;
  // denom is a * e times the squared sine of the angle between the segments, so scaling the limit
  // by a * e makes it depend on the angle and not on the lengths.
  if (denom > kTinyLength2 * a * e) {
    s = std::clamp((b * f - c * e) / denom, 0.0f, 1.0f);
  } else {
    // Parallel (two standing bodies): the middle of the stretch where they run side by side.
    const float lo = std::clamp(-c / a, 0.0f, 1.0f);
    // The ends of the second segment projected onto the first. For x from 0 to 10 beside x from 4
    // to 16, lo = 0.4 and hi = 1.6 clamped to 1, so s = 0.7 and both closest points are at x = 7.
    const float hi = std::clamp((b - c) / a, 0.0f, 1.0f);
    s = 0.5f * (std::min(lo, hi) + std::max(lo, hi));
  }
  // The best t for this s; if it falls off the second segment, t is pinned to that end and s is
  // solved again for it.
  t = (b * s + f) / e;
  if (t < 0) {
    t = 0;
    s = std::clamp(-c / a, 0.0f, 1.0f);
  } else if (t > 1) {
    t = 1;
    s = std::clamp((b - c) / a, 0.0f, 1.0f);
  }
}

}  // namespace engine::detail
