#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace HomeScene {

// Moves a hat to sit right on an egg, a child or an adult: each form's head has its own shape.
class HatPosFixer : public engine::Component {
 public:
  engine::Vec3 addPosEgg{0, 0, 0};
  engine::Vec3 addPosChild{0, 0, 0};
  engine::Vec3 addPosAdult{0, 0, 0};

  void Start() override;
};

}  // namespace HomeScene
