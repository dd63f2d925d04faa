// The closed-form shape tests against Bullet's general GJK answer, and the casts against the overlap
// tests they must agree with, over many random placements.
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/detail/WorldShape.h"

using namespace engine;
using namespace engine::detail;

namespace {

// Draws each test's input from one seeded generator, so a case number in a failure message leads
// back to the same shapes when the same build runs again. Adding or reordering a draw shifts the
// cases after it.
class RandomShapes {
 public:
  explicit RandomShapes(unsigned seed) : rng_(seed) {}

  float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
  Vec3 point(float extent) { return {uniform(-extent, extent), uniform(-extent, extent), uniform(-extent, extent)}; }
  Quat rotation() {
    Vec3 axis = point(1);
    if (glm::length(axis) < 1e-3f) axis = {0, 1, 0};
    return math::angleAxis(uniform(0, 360), axis);
  }
  Vec3 direction() {
    Vec3 d = point(1);
    return glm::length(d) < 1e-3f ? Vec3(1, 0, 0) : glm::normalize(d);
  }
  // Fills radius, height, size and axis whichever kind is asked for. The scale stays 1, so the
  // sizes are as drawn.
  WorldShape shape(ShapeKind kind, float extent = 1.5f) {
    ShapeSpec spec;
    spec.kind = kind;
    spec.radius = uniform(0.1f, 1.0f);
    spec.height = uniform(0.2f, 3.0f);
    spec.size = {uniform(0.1f, 2), uniform(0.1f, 2), uniform(0.1f, 2)};
    // Truncation gives 0, 1 or 2: a draw of 2.7 becomes 2, and the 2.99 limit keeps 3 out.
    spec.axis = static_cast<int>(uniform(0, 2.99f));
    return placeShape(spec, point(extent), rotation(), {1, 1, 1});
  }

 private:
  std::mt19937 rng_;
};

constexpr ShapeKind kKinds[] = {ShapeKind::Sphere, ShapeKind::Capsule, ShapeKind::Box, ShapeKind::Cylinder};

const char* name(ShapeKind k) {
  switch (k) {
    case ShapeKind::Sphere:
      return "sphere";
    case ShapeKind::Capsule:
      return "capsule";
    case ShapeKind::Box:
      return "box";
    case ShapeKind::Cylinder:
      return "cylinder";
  }
  return "?";
}

// Relies on closestPoint giving back a point of the solid unchanged; a point outside but within
// 1e-6 of the surface counts as inside too.
bool inside(const WorldShape& s, const Vec3& p) { return glm::length(closestPoint(s, p) - p) < 1e-6f; }

TEST(Geometry, OverlapTestsAgreeWithGjk) {
  RandomShapes random(7);
  for (ShapeKind ka : kKinds)
    for (ShapeKind kb : kKinds) {
      int checked = 0, overlapping = 0;
      for (int i = 0; i < 400; ++i) {
        WorldShape a = random.shape(ka), b = random.shape(kb);
        float d = signedDistanceByGjk(a, b);
        if (std::fabs(d) < 2e-3f) continue;  // too close to touching to call
        ++checked;
        overlapping += d < 0;
        EXPECT_EQ(overlaps(a, b), d < 0) << name(ka) << " against " << name(kb) << " case " << i << " gjk " << d;
        // Swapping the arguments for the same two shapes must not change the answer.
        EXPECT_EQ(overlaps(b, a), d < 0) << name(kb) << " against " << name(ka) << " case " << i;
      }
      // Both answers occur often enough for the comparison to mean something.
      EXPECT_GT(overlapping, checked / 10) << name(ka) << "/" << name(kb);
      // With all 400 cases checked, the count must lie between 41 and 359.
      EXPECT_LT(overlapping, checked - checked / 10) << name(ka) << "/" << name(kb);
    }
}

TEST(Geometry, ClosestPointsLieOnTheSurfaceOrAreThePointItself) {
  RandomShapes random(11);
  for (ShapeKind k : kKinds)
    for (int i = 0; i < 300; ++i) {
      WorldShape s = random.shape(k, 0.5f);
      Vec3 p = random.point(3);
      Vec3 q = closestPoint(s, p);
      // q belongs to the solid, and the solid keeps clear of a sphere around p that stops just short of q.
      EXPECT_LT(signedDistanceByGjk(sphereShape(q, 1e-4f), s), 2e-3f) << name(k);
      float d = glm::length(p - q);
      // Skips points inside or nearly touching, where d - 2e-3 would give no positive radius. For
      // d = 0.5 a sphere of radius 0.498 must stay clear, and GJK must report more than 0.497.
      if (d > 2e-3f) {
        EXPECT_FALSE(overlaps(sphereShape(p, d - 2e-3f), s)) << name(k) << " " << i;
        EXPECT_GT(signedDistanceByGjk(sphereShape(p, 1e-4f), s), d - 3e-3f) << name(k) << " " << i;
      }
    }
}

TEST(Geometry, RayHitsAreTheFirstEntryIntoTheSolid) {
  RandomShapes random(3);
  for (ShapeKind k : kKinds) {
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
      WorldShape s = random.shape(k, 0.3f);
      Vec3 origin = random.point(4);
      if (inside(s, origin)) continue;
      // Aim near the shape so that about half the rays hit.
      Vec3 dir = glm::normalize(s.center + random.point(1.2f) - origin);
      auto hit = raycastShape(s, origin, dir, 100);
      if (hit) {
        ++hits;
        EXPECT_NEAR(glm::length(hit->point - (origin + dir * hit->distance)), 0, 1e-4f);
        // Stepping back 2e-3 from the hit must leave the solid; a hit reported deeper inside fails
        // here.
        EXPECT_FALSE(inside(s, origin + dir * (hit->distance - 2e-3f))) << name(k) << " " << i;
        EXPECT_LT(glm::length(closestPoint(s, hit->point) - hit->point), 1e-3f) << name(k) << " " << i;
        EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-4f);
        EXPECT_LT(glm::dot(hit->normal, dir), 0.0f) << "the normal faces the ray";
      } else {
        // Checks a miss by walking the ray in steps of 0.01. The origin lies at most about 6.9
        // from zero and the shape's centre about 0.5, so 10 units reach past that centre. ASSERT
        // ends the test at the first failure instead of reporting step after step.
        for (float t = 0; t < 10; t += 0.01f) ASSERT_FALSE(inside(s, origin + dir * t)) << name(k) << " " << i;
      }
    }
    EXPECT_GT(hits, 40) << name(k);
  }
}

TEST(Geometry, SphereCastsStopAtTheFirstTouch) {
  RandomShapes random(5);
  for (ShapeKind k : kKinds) {
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
      WorldShape s = random.shape(k, 0.3f);
      float radius = random.uniform(0.05f, 1.0f);
      Vec3 origin = random.point(5);
      // A sphere that already overlaps at the start has no first touch to check.
      if (overlaps(sphereShape(origin, radius), s)) continue;
      Vec3 dir = glm::normalize(s.center + random.point(2.0f) - origin);
      auto hit = sphereCastShape(s, origin, radius, dir, 100);
      if (hit) {
        ++hits;
        Vec3 at = origin + dir * hit->distance;
        // Brackets the touch: for a hit at distance 3 the sphere must be clear at 2.998 and
        // overlap at 3.002.
        EXPECT_FALSE(overlaps(sphereShape(origin + dir * (hit->distance - 2e-3f), radius), s)) << name(k) << " " << i;
        EXPECT_TRUE(overlaps(sphereShape(origin + dir * (hit->distance + 2e-3f), radius), s)) << name(k) << " " << i;
        EXPECT_NEAR(glm::length(hit->point - at), radius, 2e-3f) << "the point is where the sphere touches";
        EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-3f);
      } else {
        // Walks farther than the ray test does, because origins here lie up to about 8.7 from
        // zero.
        for (float t = 0; t < 12; t += 0.01f)
          ASSERT_FALSE(overlaps(sphereShape(origin + dir * t, radius), s)) << name(k) << " " << i << " t " << t;
      }
    }
    EXPECT_GT(hits, 40) << name(k);
  }
}

TEST(Geometry, ScaleShapesTheWayTheObjectIsStretched) {
  ShapeSpec capsule;
  capsule.kind = ShapeKind::Capsule;
  capsule.radius = 0.5f;
  capsule.height = 2;
  capsule.axis = 1;
  // Axis 1 is y, so the 3 stretches the height, while the x and z scales act on the radius: 0.5 *
  // 2 = 1.
  WorldShape s = placeShape(capsule, {0, 0, 0}, Quat(1, 0, 0, 0), {2, 3, -1});
  EXPECT_FLOAT_EQ(s.radius, 1.0f);       // the larger of the two cross scales
  EXPECT_FLOAT_EQ(s.halfHeight, 2.0f);   // 2 * 3 / 2 minus the radius
  ShapeSpec box;
  box.kind = ShapeKind::Box;
  box.size = {1, 2, 3};
  WorldShape b = placeShape(box, {0, 0, 0}, Quat(1, 0, 0, 0), {2, -1, 0.5f});
  // Half of size times scale on each axis, with the sign dropped: 1 * 2 / 2, 2 * 1 / 2 and 3 * 0.5
  // / 2. These values are exact in binary, so plain equality works.
  EXPECT_EQ(b.half, Vec3(1, 1, 0.75f));
}

}  // namespace
