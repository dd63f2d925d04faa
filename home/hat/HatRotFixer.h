#pragma once
#include "engine/core/Component.h"

namespace HomeScene {

// Keeps a hat upright on an egg, whose head point leans with the rocking shell.
class HatRotFixer : public engine::Component {
 public:
  void Start() override;
};

}  // namespace HomeScene
