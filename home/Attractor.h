#pragma once
// The marker that a long touch on the snow puts under the finger. While the touch lasts it stands on the
// ground on the attractor layer, where penguins look for it; afterwards it waits above the field on the
// default layer, out of their sight. Its mesh stays hidden: the penguins show where it is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace HomeScene {

class Attractor : public engine::Component {
 public:
  // Where the marker waits between long touches.
  static constexpr float RestHeight = 2.0f;

  // The marker object of the home scene, waiting at RestHeight above the field's centre.
  static Attractor& CreateMarker(engine::Transform* parent = nullptr);

  // Set in the scene, or found on the object by Init.
  engine::Ref<engine::MeshRenderer> meshRenderer;

  // Takes the transform and the mesh renderer and hides the mesh.
  void Init();
  // A long touch began on the snow at `pos`: on the attractor layer, on the ground under the finger.
  void MoveBegin(const engine::Vec3& pos);
  // The finger moved on: on the ground under it again.
  void Move(const engine::Vec3& pos);
  // The finger was lifted: back on the default layer, raised to RestHeight where it stood.
  void MoveEnd();
  // Shows or hides the marker's mesh (for looking at it while working on the scene).
  void RenderEnable(bool isEnable);

  // On the attractor layer, where penguins see it.
  bool IsAttracting() const;
  const engine::Vec3& MoveVec() const { return moveVec; }

 private:
  engine::Transform& tran();
  void placeOnGround(const engine::Vec3& pos);

  engine::Transform* mTran = nullptr;
  engine::Vec3 moveVec{0, RestHeight, 0};
};

}  // namespace HomeScene
