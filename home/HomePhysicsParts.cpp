/*
 * Gives existing objects their colliders and rigid body, and builds the ground from the shared
 * home settings.
 */
#include "home/HomePhysicsParts.h"

#include "engine/physics/BodyPresets.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Ground.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "home/HomeSetting.h"

namespace HomeScene {

void HomePhysicsParts::PenguinBody(engine::SceneObject& root, float radius, float height) {
  auto& rigidBody = root.addComponent<engine::RigidBody>();
  // The centre is raised by half the height so that the capsule stands on the origin: a height of
  // 2 puts it at y = 1.
  auto& capsule = root.addComponent<engine::CapsuleCollider>(radius, height, engine::Vec3(0, height * 0.5f, 0));
  engine::presets::apply(engine::presets::kPenguin, capsule, rigidBody);
}

void HomePhysicsParts::GhostVolume(engine::SceneObject& root) {
  // Radius 1 around y = 1 spans y = 0 to 2, so the sphere rests on the object's origin.
  root.addComponent<engine::SphereCollider>(1.0f, engine::Vec3(0, 1.0f, 0)).setTrigger(true);
}

engine::SceneObject& HomePhysicsParts::Ground() {
  engine::GroundSettings settings;
  settings.fieldRadius = HomeSetting::RadiusGround;
  settings.fieldTag = HomeSetting::TagField;
  settings.floorTag = HomeSetting::TagBottomPlane;
  return engine::createGround(settings).field;
}

}  // namespace HomeScene
