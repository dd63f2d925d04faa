#include "home/HomeKeyboard.h"

#include "engine/app/Input.h"
#include "engine/ui/Button.h"
#include "home/HomeUI.h"

namespace HomeScene {

void HomeKeyboard::Update() {
  const auto& input = engine::Input::current();
  if (input.textInputOn() || !input.keyPressed(engine::InputKey::M)) return;
  HomeUI* ui = homeUI.get();
  if (!ui) return;
  engine::ui::Button* meal = ui->footerButtons[static_cast<int>(HomeUI::FooterBtnType::Meal)].get();
  if (meal && meal->isInteractable()) meal->press();
}

}  // namespace HomeScene
