/*
 * Ties a collider to the physics world: enabling registers it, disabling or destruction takes it
 * out, and edits in between only mark it, so several edits cost one Bullet shape, built when the
 * world next settles. Bounds and nearest points come from the transform as it stands, without
 * waiting for a step.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine {

Collider::~Collider() {
  if (world_) world_->removeCollider(*this);
}

void Collider::OnEnable() { object().world().extension<PhysicsWorld>().addCollider(*this); }

void Collider::OnDisable() {
  if (world_) world_->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  shapeChanged();
}

void Collider::setCenter(const Vec3& center) {
  center_ = center;
  shapeChanged();
}

void Collider::setMaterial(const PhysicsMaterial& material) {
  if (material_ == material) return;
  material_ = material;
  shapeChanged();
}

void Collider::shapeChanged() {
  // world_ is null until OnEnable, so constructors can use the setters and nothing is marked.
  if (world_) world_->colliderChanged(*this);
}

RigidBody* Collider::attachedRigidBody() const {
  // The search starts at the collider's own object and passes over bodies that are not registered.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->object().components())
      if (auto* body = dynamic_cast<RigidBody*>(c.get()); body && body->world_ && !body->destroyed()) return body;
  return nullptr;
}

detail::ShapeSpec Collider::shapeSpec() const {
  detail::ShapeSpec spec = localShape();
  spec.center = center_;
  return spec;
}

detail::WorldShape Collider::worldShape() const {
  const Transform& t = transform();
  return detail::placeShape(shapeSpec(), t.transformPoint(center_), t.rotation(), t.lossyScale());
}

Bounds Collider::bounds() const {
  detail::WorldShape s = worldShape();
  // Bounds takes a centre and half extents: a span from 1 to 5 gives 3 and 2.
  return Bounds{(s.aabbMin + s.aabbMax) * 0.5f, (s.aabbMax - s.aabbMin) * 0.5f};
}

Vec3 Collider::closestPoint(const Vec3& p) const { return detail::closestPoint(worldShape(), p); }

}  // namespace engine
