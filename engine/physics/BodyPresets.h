#pragma once
// Tuned bodies for the round field (radius 19, gravity 9.81, the ground's neutral material), chosen so
// that pushes and drops feel right there:
//   a standing body (upright capsule 1 tall, radius 0.35, feet at the object's origin; mass 1, friction 0.5,
//   drag 0.5, rotation frozen) given a force of 330-440 for one step glides about 2.2-3.7 units and stops
//   within about a second; a push of 1000 carries it about 14 units and stops it in two seconds;
//   a small item (sphere radius 0.25; mass 0.2, friction 0.6, no bounce, drag 0.1, rotation frozen)
//   dropped from a height of 20 lands in one contact and stays where it landed.
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::presets {

struct BodyTuning {
  float mass;
  float drag;
  float angularDrag;
  PhysicsMaterial material;
};

inline constexpr BodyTuning kStanding{1.0f, 0.5f, 0.05f, {0.5f, 0.0f}};
inline constexpr float kStandingRadius = 0.35f;
inline constexpr float kStandingHeight = 1.0f;

inline constexpr BodyTuning kSmallItem{0.2f, 0.1f, 0.05f, {0.6f, 0.0f}};
inline constexpr float kSmallItemRadius = 0.25f;

inline void apply(const BodyTuning& t, Collider& collider, RigidBody& body) {
  collider.setMaterial(t.material);
  body.setMass(t.mass);
  body.setDrag(t.drag);
  body.setAngularDrag(t.angularDrag);
  body.setFreezeRotation(true);
}

// An upright capsule standing on the object's origin.
inline void applyStanding(CapsuleCollider& capsule, RigidBody& body) {
  capsule.setRadius(kStandingRadius);
  capsule.setHeight(kStandingHeight);
  capsule.setCenter({0, kStandingHeight * 0.5f, 0});
  apply(kStanding, capsule, body);
}

inline void applySmallItem(SphereCollider& sphere, RigidBody& body) {
  sphere.setRadius(kSmallItemRadius);
  apply(kSmallItem, sphere, body);
}

}  // namespace engine::presets
