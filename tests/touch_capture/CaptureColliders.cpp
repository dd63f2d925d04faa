/*
 * Wraps the ground and the sphere and capsule colliders in plain functions, so the capture scene
 * can place physics shapes on its objects without including the collider headers.
 */
#include "tests/touch_capture/CaptureColliders.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Ground.h"
#include "engine/physics/SphereCollider.h"

namespace waddle::test {

void addGround() { engine::createGround(); }
void addSphereCollider(engine::SceneObject& o, float radius) { o.addComponent<engine::SphereCollider>(radius); }
void addCapsuleCollider(engine::SceneObject& o, float radius, float height, engine::Vec3 center) {
  o.addComponent<engine::CapsuleCollider>(radius, height, center);
}

}  // namespace waddle::test
