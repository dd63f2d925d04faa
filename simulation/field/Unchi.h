#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class RigidBody;
}  // namespace engine

namespace HomeScene {

// A dropping on the field. It lies there until the wash button sends it flying outwards off the field.
class Unchi : public engine::Component {
 public:
  enum class UnchiType { Normal = 0, Gold = 1 };

  static constexpr double waitStart = 0.36;
  static constexpr double waitWash = 1.0;
  static constexpr double waitFade = 0.6;
  static constexpr float WashPush = 2000.0f;

  void Init(bool isFadeAppear);
  // Pushed outwards after a moment, then hidden once it has finished fading in.
  void Washed();

  engine::Transform* GetTran() const { return mTran; }
  engine::RigidBody* GetRigidBody() const { return rigidBody.get(); }
  engine::MeshRenderer* Renderer() const { return mRen.get(); }
  bool IsFadeAppearing() const { return isFadeAppearing; }
  bool IsBeingWashed() const { return static_cast<bool>(washRoutine); }

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnDisable() override;

 private:
  engine::Routine corWashed();

  engine::Transform* mTran = nullptr;
  engine::Ref<engine::RigidBody> rigidBody;
  engine::Ref<engine::MeshRenderer> mRen;
  bool isFadeAppearing = false;
  engine::RoutineHandle fadeRoutine;
  engine::RoutineHandle washRoutine;
};

}  // namespace HomeScene
