#pragma once
// What a component learns in OnCollisionEnter. Pointers are valid for the frame of the call.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
  Vec3 point{0, 0, 0};   // world space, between the two surfaces
  Vec3 normal{0, 0, 0};  // from the other collider towards this one
  float separation = 0;  // negative while the two overlap
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  SceneObject* object = nullptr;     // the other collider's object
  RigidBody* rigidBody = nullptr;    // the other's rigid body, if it has one
  Collider* thisCollider = nullptr;  // the receiving side's collider
  // This side's velocity minus the other's, as they met (before the step resolved the contact).
  Vec3 relativeVelocity{0, 0, 0};
  std::vector<ContactPoint> contacts;
};

}  // namespace engine
