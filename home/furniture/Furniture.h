#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class BoxCollider;
class Collider;
class CapsuleCollider;
class MeshRenderer;
class SphereCollider;
}  // namespace engine

namespace Equipment {

// A piece of furniture with one collider (a box, a capsule or a sphere): it stands at the origin when made,
// follows the finger while picked up, shows whether its spot is allowed, and tells whether its shape would
// overlap penguins or other furniture.
class Furniture : public engine::Component {
 public:
  enum class State { None = 0, Fixed = 1, PickUp = 2 };

  // The layers an overlap counts on: Penguin (8) and Furniture (10).
  static constexpr std::uint32_t OverlapMask = (1u << 8) | (1u << 10);

  // Set on the template.
  engine::Ref<engine::SceneObject> colTran;
  engine::Ref<engine::MeshRenderer> mRenderer;
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<engine::CapsuleCollider> capsuleCollider;
  engine::Ref<engine::SphereCollider> sphereCollider;
  engine::MaterialPtr matDefaultOption;

  virtual void Init(int id);
  void PickUp();
  void Fix();
  // Moves by (x, 0, y) in world coordinates; the height never changes.
  void Move(glm::dvec2 addVector);
  // Stands at (x, height, z) for a ground position (x, z) given whole, as a placement computes it from the
  // finger's total movement.
  void SetGroundPosition(glm::dvec2 xz);
  void SetMaterial(const engine::MaterialPtr& mat);
  void SetDefaultMat(const engine::MaterialPtr& mat) { matDefaultOption = mat; }
  virtual bool CheckCollision();

  engine::Transform& MTran() const { return transform(); }
  State CurState() const { return curState; }
  int Id() const { return id; }
  const engine::Vec3& HalfExtent() const { return halfExtent; }
  // The material shown when the item is not being placed.
  engine::MaterialPtr NormalMaterial() const { return matDefaultOption ? matDefaultOption : matDefault; }

 protected:
  virtual void colliderIsTrigger(bool isTriger);
  // The half size of a box collider in world units, measured with its object unturned.
  engine::Vec3 measureHalfExtent(const engine::BoxCollider& box) const;
  bool boxOverlaps(const engine::BoxCollider& box, const engine::Vec3& half) const;
  bool anyOther(const std::vector<engine::Collider*>& hits) const;
  void addKinematicBody();

  engine::MaterialPtr matDefault;
  engine::Vec3 halfExtent{0, 0, 0};
  State curState = State::None;
  int id = -1;
  // The position on the ground kept in double: a placement summed from many small finger moves ends
  // exactly where the finger's whole movement says.
  glm::dvec2 planar{0, 0};
};

}  // namespace Equipment
