#pragma once
#include "engine/core/Bounds.h"
// Small value types shared by the physics components and queries.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

// Bit n stands for layer n (0-31).
using LayerMask = std::uint32_t;

namespace layers {
inline constexpr int kCount = 32;
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr LayerMask kAll = 0xFFFFFFFFu;
// What ray and sphere casts look at unless told otherwise: everything but the IgnoreRaycast layer.
inline constexpr LayerMask kDefaultRaycast = ~(LayerMask{1} << kIgnoreRaycast);
constexpr LayerMask mask(int layer) { return layer >= 0 && layer < kCount ? LayerMask{1} << layer : 0; }
}  // namespace layers

// Whether a query sees trigger colliders; UseGlobal follows PhysicsWorld::queriesHitTriggers().
enum class QueryTriggers { UseGlobal, Ignore, Collide };

// The first thing a ray or sphere cast met. Valid for the frame of the query.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0, 0, 0};   // on the collider's surface
  Vec3 normal{0, 0, 0};  // the surface's outward normal there
  float distance = 0;    // from the cast's origin to the first touch (for a sphere cast: of its centre)

  SceneObject& object() const;
  RigidBody* rigidBody() const;
};

// Surface response of a collider. Two touching colliders multiply their values, so the ground shapes
// use 1 for both and leave the feel to the moving body's own material.
struct PhysicsMaterial {
  float friction = 0.6f;
  float bounciness = 0.0f;
  friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

}  // namespace engine
