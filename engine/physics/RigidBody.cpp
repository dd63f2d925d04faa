/*
 * Keeps a body's settings and hands them to the physics world while the body is registered there.
 * Each setter stores its value first, so changes made while world_ is null are kept in the fields.
 * Velocity and spin live in the world during registration and in the fields otherwise. Pose goes
 * through the transform in both cases.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Covers destruction while still registered, which would leave the world referring to a dead body.
RigidBody::~RigidBody() {
  if (world_) world_->removeBody(*this);
}

void RigidBody::OnEnable() { object().world().extension<PhysicsWorld>().addBody(*this); }

void RigidBody::OnDisable() {
  if (world_) world_->removeBody(*this);
}

void RigidBody::setMass(float mass) {
  // The floor keeps the division in addForce() finite: setMass(0) stores 0.0001.
  mass_ = std::max(mass, 1e-4f);
  if (world_) world_->applyBodySettings(*this);
}

void RigidBody::setDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  if (world_) world_->applyBodySettings(*this);
}

void RigidBody::setAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (world_) world_->applyBodySettings(*this);
}

void RigidBody::setUseGravity(bool on) {
  useGravity_ = on;
  if (world_) world_->applyBodySettings(*this);
}

void RigidBody::setKinematic(bool kinematic) {
  // Repeating the current value stops here, so bodyChanged() runs only on a real switch.
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (world_) world_->bodyChanged(*this);
}

void RigidBody::setFreezeRotation(AxisLock lock) {
  freezeRotation_ = lock;
  if (world_) world_->applyBodySettings(*this);
}

void RigidBody::setFreezePosition(AxisLock lock) {
  freezePosition_ = lock;
  if (world_) world_->applyBodySettings(*this);
}

Vec3 RigidBody::velocity() const { return world_ ? world_->bodyVelocity(*this) : velocity_; }

void RigidBody::setVelocity(const Vec3& velocity) {
  if (world_)
    world_->setBodyVelocity(*this, velocity);
  else
    velocity_ = velocity;
}

Vec3 RigidBody::angularVelocity() const { return world_ ? world_->bodyAngularVelocity(*this) : angularVelocity_; }

void RigidBody::setAngularVelocity(const Vec3& spin) {
  if (world_)
    world_->setBodyAngularVelocity(*this, spin);
  else
    angularVelocity_ = spin;
}

Vec3 RigidBody::position() const { return transform().position(); }
void RigidBody::setPosition(const Vec3& position) { transform().setPosition(position); }
Quat RigidBody::rotation() const { return transform().rotation(); }
void RigidBody::setRotation(const Quat& rotation) { transform().setRotation(rotation); }

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
  if (world_) {
    // The mode crosses as a plain int, so the order of ForceMode's values matters; the last
    // argument is false for force, true for torque.
    world_->addBodyForce(*this, force, static_cast<int>(mode), false);
  } else if (!kinematic_) {
    // Out of the world nothing steps, so only the immediate modes leave a trace.
    if (mode == ForceMode::Impulse) velocity_ += force / mass_;
    // With mass 2, a push of 4 adds 4 here but 2 as an Impulse.
    if (mode == ForceMode::VelocityChange) velocity_ += force;
  }
}

// Out of the world a torque is dropped, whatever its mode.
void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
  if (world_) world_->addBodyForce(*this, torque, static_cast<int>(mode), true);
}

bool RigidBody::isSleeping() const { return world_ && world_->bodySleeping(*this); }

void RigidBody::wakeUp() {
  if (world_) world_->setBodySleeping(*this, false);
}

void RigidBody::sleep() {
  if (world_) world_->setBodySleeping(*this, true);
}

}  // namespace engine
