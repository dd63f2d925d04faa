#pragma once
// Tuned bodies for the colony's field, chosen so that the game feels right on a field of radius 19 under
// gravity 9.81 with the ground's neutral material:
//   a penguin (capsule 1 tall, radius 0.35, mass 1, friction 0.5, drag 0.5, upright) pushed with a force of
//   330-440 for one step (a belly slide) glides about 2.2-3.7 units and stops within about a second; a push
//   of 1000 (an attack) carries it about 14 units in two seconds;
//   a small dropped item (sphere radius 0.25, mass 0.2, friction 0.6, no bounce, upright) falling from 20
//   lands in one contact and stays where it landed.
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

inline constexpr BodyTuning kPenguin{1.0f, 0.5f, 0.05f, {0.5f, 0.0f}};
inline constexpr float kPenguinRadius = 0.35f;
inline constexpr float kPenguinHeight = 1.0f;

inline constexpr BodyTuning kSmallItem{0.2f, 0.1f, 0.05f, {0.6f, 0.0f}};
inline constexpr float kSmallItemRadius = 0.25f;

inline void apply(const BodyTuning& t, Collider& collider, RigidBody& body) {
  collider.setMaterial(t.material);
  body.setMass(t.mass);
  body.setDrag(t.drag);
  body.setAngularDrag(t.angularDrag);
  body.setFreezeRotation(true);
}

// An upright capsule standing on the object's origin (the feet).
inline void applyPenguin(CapsuleCollider& capsule, RigidBody& body) {
  capsule.setRadius(kPenguinRadius);
  capsule.setHeight(kPenguinHeight);
  capsule.setCenter({0, kPenguinHeight * 0.5f, 0});
  apply(kPenguin, capsule, body);
}

inline void applySmallItem(SphereCollider& sphere, RigidBody& body) {
  sphere.setRadius(kSmallItemRadius);
  apply(kSmallItem, sphere, body);
}

}  // namespace engine::presets
