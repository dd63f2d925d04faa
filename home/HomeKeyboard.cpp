#include "home/HomeKeyboard.h"

#include "engine/app/Input.h"
#include "home/HomeTouchManager.h"
#include "simulation/field/MealManager.h"

namespace HomeScene {

void HomeKeyboard::Update() {
  const auto& input = engine::Input::current();
  if (input.textInputOn() || !HomeTouchManager::Instance().isPermit) return;
  if (input.keyPressed(engine::InputKey::M))
    if (auto* meals = mealManager.get()) meals->CreateMeal();
}

}  // namespace HomeScene
