#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct Owner;
}

// How addForce changes the motion:
//   Force          a force over the next step: the velocity changes by f * step / mass
//   Acceleration   the same without the mass: f * step
//   Impulse        at once: f / mass
//   VelocityChange at once: f
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

struct AxisLock {
  bool x = false, y = false, z = false;
  static constexpr AxisLock all() { return {true, true, true}; }
  friend bool operator==(const AxisLock&, const AxisLock&) = default;
};

// Puts its object (and the colliders on it and below it) under the physics simulation. A dynamic body
// is moved by gravity, forces and contacts and writes its pose back to the transform after each step; a
// kinematic one is moved only by code and pushes dynamic bodies out of its way. Code that moves the
// transform moves the body before the next step, keeping its velocity. Hiding the object takes it out
// of the world and stops it.
class RigidBody final : public Component {
 public:
  RigidBody() = default;
  ~RigidBody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  // Drag makes the speed decay as e^(-drag * seconds); 0 is none.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  // Locked rotation axes (world axes) do not turn under contacts or torques; code may still turn the object.
  AxisLock freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(AxisLock lock);
  void setFreezeRotation(bool all) { setFreezeRotation(all ? AxisLock::all() : AxisLock{}); }
  AxisLock freezePosition() const { return freezePosition_; }
  void setFreezePosition(AxisLock lock);

  Vec3 velocity() const;
  void setVelocity(const Vec3& velocity);
  // Radians per second about world axes.
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& spin);
  // The object's world pose; setting it moves the transform and so the body.
  Vec3 position() const;
  void setPosition(const Vec3& position);
  Quat rotation() const;
  void setRotation(const Quat& rotation);

  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void wakeUp();
  void sleep();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  AxisLock freezeRotation_;
  AxisLock freezePosition_;
  // Motion kept while the body is out of the world (hidden): applied when it comes back.
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  PhysicsWorld* world_ = nullptr;  // set while registered
  detail::Owner* owner_ = nullptr;
  std::uint64_t seq_ = 0;
};

}  // namespace engine
