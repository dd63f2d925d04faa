/*
 * Forwards static calls to the physics of whichever world is current. Nothing is kept between
 * calls, so a change of world takes effect at once. The first call, even a query, creates the
 * physics world, which then hooks itself into the frame. Unless given a mask, casts leave out the
 * IgnoreRaycast layer while overlaps look at every layer.
 */
#pragma once
// Queries and settings of the current world's physics, for code that has no object at hand.
#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
 public:
  static PhysicsWorld& world();

  // Runs as a sphere cast of radius 0. The direction is normalized, so its length does not scale
  // maxDistance; a zero direction gives no hit.
  static std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                           float maxDistance = PhysicsWorld::kInfinity,
                                           LayerMask mask = layers::kDefaultRaycast,
                                           QueryTriggers triggers = QueryTriggers::UseGlobal) {
    return world().raycast(origin, direction, maxDistance, mask, triggers);
  }
  // A negative radius or maxDistance gives no hit.
  static std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                              float maxDistance = PhysicsWorld::kInfinity,
                                              LayerMask mask = layers::kDefaultRaycast,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal) {
    return world().sphereCast(origin, radius, direction, maxDistance, mask, triggers);
  }
  static std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask = layers::kAll,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal) {
    return world().overlapSphere(center, radius, mask, triggers);
  }
  // halfExtents are half the edges, unlike BoxCollider's full size: (1, 1, 1) asks about a box 2
  // wide. The default orientation is no rotation, as Quat takes w first.
  static std::vector<Collider*> overlapBox(const Vec3& center, const Vec3& halfExtents,
                                           const Quat& orientation = Quat(1, 0, 0, 0), LayerMask mask = layers::kAll,
                                           QueryTriggers triggers = QueryTriggers::UseGlobal) {
    return world().overlapBox(center, halfExtents, orientation, mask, triggers);
  }
  static std::vector<Collider*> overlapCapsule(const Vec3& point0, const Vec3& point1, float radius,
                                               LayerMask mask = layers::kAll,
                                               QueryTriggers triggers = QueryTriggers::UseGlobal) {
    return world().overlapCapsule(point0, point1, radius, mask, triggers);
  }
  static void ignoreLayerCollision(int a, int b, bool ignore = true) { world().ignoreLayerCollision(a, b, ignore); }
};

}  // namespace engine
