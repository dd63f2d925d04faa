#pragma once
#include "engine/core/Component.h"

namespace HomeScene {

// The penguin's blob shadow object.
class PenguinShadow : public engine::Component {
 public:
  void SetActive(bool isActive) { object().setActive(isActive); }
};

}  // namespace HomeScene
