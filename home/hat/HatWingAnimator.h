#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace HomeScene {

// Swings a hat's wing back and forth by `deg` degrees every 30 frames.
class HatWingAnimator : public engine::Component {
 public:
  static constexpr int Interval = 30;
  engine::Ref<engine::SceneObject> mTran;
  int deg = 20;

  void Update() override;
};

}  // namespace HomeScene
