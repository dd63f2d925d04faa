#pragma once
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
}

namespace HomeScene {

// A meal on the field (tag "Meal"). It falls from the sky; on touching the snow it moves to the Meal
// layer, where penguins look for food; falling onto the floor below the field hides it (back to its pool).
// The player can lift it and slide it with a finger.
class Meal : public engine::Component {
 public:
  static constexpr float CoefMealShiftSpeed = 0.1f;  // world units per pixel of finger movement
  static constexpr int MealLayer = 9;

  // The finger as the touch input reports it: whether one is down and how far it moved this frame (screen
  // pixels). The home's touch handling sets it; without it a lifted meal drops again at the next frame.
  struct TouchInput {
    std::function<bool()> isTouching;
    std::function<engine::Vec2()> deltaPos;
  };
  static void SetTouchInput(TouchInput input);
  static void ClearTouchInput();

  void Init();
  void OnTouched();

  bool IsMovedByTouch() const { return isMovedByTouch; }
  const engine::Vec3& AddVec() const { return addVec; }
  engine::RigidBody* GetRigidBody() const { return rigidBody.get(); }

  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void takeParts();

  engine::Transform* mTransform = nullptr;
  engine::Ref<engine::RigidBody> rigidBody;
  bool isMovedByTouch = false;
  engine::Vec3 addVec{0, 0, 0};
};

}  // namespace HomeScene
