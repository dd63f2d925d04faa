#pragma once
// The desktop's keyboard on the home field: M drops a meal, as the meal button does, once the player has
// control. Keys typed into a text field are not shortcuts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace HomeScene {

class MealManager;

class HomeKeyboard : public engine::Component {
 public:
  engine::Ref<MealManager> mealManager;

  void Update() override;
};

}  // namespace HomeScene
