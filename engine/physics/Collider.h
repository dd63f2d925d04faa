#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/ShapeSpec.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct ColliderRecord;
struct WorldShape;
}  // namespace detail

// A solid or trigger volume on a scene object. Its centre and size are in the object's space and follow
// the transform's scale. A collider belongs to the nearest rigid body on its object or above it; without
// one it is static. It takes part in contacts and queries only while its object is shown.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);
  const PhysicsMaterial& material() const { return material_; }
  void setMaterial(const PhysicsMaterial& material);

  // The rigid body that carries this collider, if any.
  RigidBody* attachedRigidBody() const;
  // World-space box around the collider, from its transform as it stands now.
  Bounds bounds() const;
  // The collider's point nearest to p (p itself when inside).
  Vec3 closestPoint(const Vec3& p) const;

  detail::ShapeSpec shapeSpec() const;
  // The shape placed by the transform as it stands now.
  detail::WorldShape worldShape() const;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  Collider() = default;
  // The shape in object space, centre excluded (the base adds it).
  virtual detail::ShapeSpec localShape() const = 0;
  // Subclasses call this when their size changes.
  void shapeChanged();

 private:
  friend class PhysicsWorld;

  bool trigger_ = false;
  Vec3 center_{0, 0, 0};
  PhysicsMaterial material_;
  PhysicsWorld* world_ = nullptr;  // set while registered
  detail::ColliderRecord* record_ = nullptr;
  std::uint64_t seq_ = 0;  // order of first registration, for stable query results
};

}  // namespace engine
