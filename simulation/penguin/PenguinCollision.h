#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace HomeScene {

class PenguinBehavior;

// On the penguin's root object, beside its collider: a collider found by a query or a touch leads here.
class PenguinCollision : public engine::Component {
 public:
  engine::Ref<PenguinBehavior> penguinBehavior;
  // Set by the behaviour machine; called for every new contact.
  std::function<void(const engine::Collision&)> cbOnCollisionEnter;

  void Init(PenguinBehavior& behavior);
  // The player's tap: the penguin bounces.
  void BoundByTouch();
  PenguinBehavior* Behavior() const { return penguinBehavior.get(); }
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace HomeScene
