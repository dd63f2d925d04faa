/*
 * Carries a piece of furniture through its placement. Init puts it at the origin and records its
 * box size and usual material; PickUp then turns its collider into a trigger, and Fix makes it
 * solid again and restores the material. In between, moves go through one double ground position,
 * and CheckCollision asks the physics world what the shape touches at its current place.
 */
#include "home/furniture/Furniture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace Equipment {

void Furniture::Init(int id_) {
  // 1.
  transform().setPosition({0, 0, 0});
  transform().setRotation(engine::Quat(1, 0, 0, 0));
  planar = {0, 0};
  // 2.
  addKinematicBody();
  // 3.
  if (auto* box = boxCollider.get()) halfExtent = measureHalfExtent(*box);
  // 4.
  id = id_;
  // Recorded before a placement tints the mesh: running Init on a tinted item would make the tint
  // its usual material.
  if (auto* r = mRenderer.get()) matDefault = r->sharedMaterial();
}

void Furniture::addKinematicBody() {
  engine::SceneObject& holder = colTran ? *colTran : object();
  // Reusing a body that is already there lets Init run twice without adding a second one.
  auto& body = holder.getOrAddComponent<engine::RigidBody>();
  body.setUseGravity(false);
  body.setKinematic(true);
}

engine::Vec3 Furniture::measureHalfExtent(const engine::BoxCollider& box) const {
  engine::Transform& t = box.transform();
  const engine::Quat kept = t.rotation();
  // The size is taken along the box's own axes, since boxOverlaps passes the rotation separately.
  // A size of (4.8, 2.24, 1.92) at scale 1 gives (2.4, 1.12, 0.96).
  t.setRotation(engine::Quat(1, 0, 0, 0));
  const engine::Vec3 half = box.size() * t.lossyScale() * 0.5f;
  t.setRotation(kept);
  return glm::abs(half);
}

void Furniture::PickUp() {
  colliderIsTrigger(true);
  curState = State::PickUp;
}

void Furniture::Fix() {
  curState = State::Fixed;
  // Overlap queries ignore triggers, so only after this can another item's check find this one.
  colliderIsTrigger(false);
  SetMaterial(NormalMaterial());
}

void Furniture::Move(glm::dvec2 addVector) { SetGroundPosition(planar + addVector); }

void Furniture::SetGroundPosition(glm::dvec2 xz) {
  planar = xz;
  const engine::Vec3 p = transform().position();
  transform().setPosition({static_cast<float>(planar.x), p.y, static_cast<float>(planar.y)});
}

void Furniture::SetMaterial(const engine::MaterialPtr& mat) {
  auto* r = mRenderer.get();
  if (!r || !mat || r->sharedMaterial() == mat) return;
  auto mats = r->sharedMaterials();
  // Only slot 0 changes; the mesh's other slots keep their materials through a tint.
  if (mats.empty()) mats.push_back(mat);
  else mats.front() = mat;
  r->setSharedMaterials(std::move(mats));
}

void Furniture::colliderIsTrigger(bool isTriger) {
  if (auto* box = boxCollider.get()) box->setTrigger(isTriger);
  else if (auto* capsule = capsuleCollider.get()) capsule->setTrigger(isTriger);
  else if (auto* sphere = sphereCollider.get()) sphere->setTrigger(isTriger);
}

bool Furniture::anyOther(const std::vector<engine::Collider*>& hits) const {
  // Colliders of the item itself never count, whatever their trigger flag.
  for (const engine::Collider* c : hits)
    if (c && !c->transform().isChildOf(transform()) && &c->transform() != &transform()) return true;
  return false;
}

bool Furniture::boxOverlaps(const engine::BoxCollider& box, const engine::Vec3& half) const {
  engine::Transform& t = box.transform();
  const engine::Vec3 center = t.transformPoint(box.center());
  return anyOther(engine::Physics::overlapBox(center, half, t.rotation(), OverlapMask, engine::QueryTriggers::Ignore));
}

bool Furniture::CheckCollision() {
  if (curState != State::PickUp) engine::Log::error("ピックアップされてなかよ");
  if (auto* box = boxCollider.get()) return boxOverlaps(*box, halfExtent);
  // The picked-up item's own collider is a trigger: every shape ignores triggers, so it never counts.
  if (auto* capsule = capsuleCollider.get()) {
    engine::Transform& t = capsule->transform();
    // The query wants the centres of the two end balls, not the tips. Height 4.8 and radius 1.6
    // give 0.8, so the balls sit 0.8 below and above the centre.
    const float half = capsule->height() / 2 - capsule->radius();
    const engine::Vec3 c = capsule->center();
    const engine::Vec3 p0 = t.transformPoint(c - engine::Vec3(0, half, 0));
    const engine::Vec3 p1 = t.transformPoint(c + engine::Vec3(0, half, 0));
    return anyOther(engine::Physics::overlapCapsule(p0, p1, capsule->radius(), OverlapMask, engine::QueryTriggers::Ignore));
  }
  if (auto* sphere = sphereCollider.get()) {
    const engine::Vec3 c = sphere->transform().transformPoint(sphere->center());
    return anyOther(engine::Physics::overlapSphere(c, sphere->radius(), OverlapMask, engine::QueryTriggers::Ignore));
  }
  return false;
}

}  // namespace Equipment
