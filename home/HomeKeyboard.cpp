#include "home/HomeKeyboard.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "home/HomeUI.h"

namespace HomeScene {

namespace {

bool usable(engine::ui::Button* b) { return b && b->isActiveAndEnabled() && b->isInteractable(); }

}  // namespace

std::vector<HomeKeyboard::Shortcut> HomeKeyboard::shortcuts() const {
  HomeUI* ui = homeUI.get();
  if (!ui) return {};
  auto footer = [ui](HomeUI::FooterBtnType t) { return ui->footerButtons[static_cast<int>(t)].get(); };
  return {{engine::InputKey::M, "M", footer(HomeUI::FooterBtnType::Meal)},
          {engine::InputKey::W, "W", footer(HomeUI::FooterBtnType::Wash)},
          {engine::InputKey::S, "S", footer(HomeUI::FooterBtnType::Shop)},
          {engine::InputKey::B, "B", footer(HomeUI::FooterBtnType::Box)},
          {engine::InputKey::C, "C", ui->cameraButton.get()},
          {engine::InputKey::Z, "Z", ui->zoomOutButton.get()}};
}

void HomeKeyboard::Update() {
  const auto& input = engine::Input::current();
  // The key that ends typing in a field is the field's too.
  const bool typing = input.textInputOn() || typedLastFrame_;
  typedLastFrame_ = input.textInputOn();
  const auto list = shortcuts();
  if (!typing) {
    for (const auto& s : list)
      if (input.keyPressed(s.key) && usable(s.button)) {
        s.button->press();
        break;  // one button a frame: the first press may change what the others do
      }
  }
  std::vector<CommonMorvel::KeyHints::Shortcut> hints;
  for (const auto& s : list)
    if (usable(s.button)) hints.push_back({s.button, s.label});
  // The mouse may rest on a button that becomes usable later: look again now and then, not only when it moves.
  const bool now = input.pointerMoved() || hints_.shownOn() ||
                   object().world().time().frameCount % 30 == 0;
  if (now) hints_.update(hints);
}

}  // namespace HomeScene
