#include "framework/keyboard/DialogKeyboard.h"

#include <array>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "framework/keyboard/KeyHints.h"

namespace CommonMorvel {

namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// In order of preference: a dialog with both a close mark and a left button closes by the mark.
constexpr std::array<std::string_view, 5> kConfirmNames{"ConfirmButton", "RightButton", "CenterButton", "DecideButton",
                                                        "OkButton"};
constexpr std::array<std::string_view, 4> kCancelNames{"CloseButton", "CancelButton", "BackButton", "LeftButton"};

template <std::size_t N>
int rank(std::string_view name, const std::array<std::string_view, N>& names) {
  for (std::size_t i = 0; i < N; ++i)
    if (endsWith(name, names[i])) return static_cast<int>(i);
  return -1;
}

struct KeyState {
  bool typedLastFrame = false;
  KeyHints hints;
  int lastCheckFrame = -1000;
};

}  // namespace

std::optional<DialogKeyboard::Role> DialogKeyboard::RoleOf(std::string_view objectName) {
  if (rank(objectName, kConfirmNames) >= 0) return Role::Confirm;
  if (rank(objectName, kCancelNames) >= 0) return Role::Cancel;
  return std::nullopt;
}

engine::ui::Button* DialogKeyboard::Target(Role role) {
  const auto layers = engine::ui::UiSystem::current().collect();
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    bool isDialog = false;
    engine::ui::Button* best = nullptr;
    int bestRank = 1000;
    for (const auto& node : layer->nodes) {
      if (!node.groupInteractable || !node.hitTested) continue;
      auto* button = node.object->getComponent<engine::ui::Button>();
      if (!button || !button->isActiveAndEnabled() || !button->isInteractable()) continue;
      const std::string& name = node.object->name();
      int confirm = rank(name, kConfirmNames), cancel = rank(name, kCancelNames);
      if (confirm < 0 && cancel < 0) continue;
      isDialog = true;
      int r = role == Role::Confirm ? confirm : cancel;
      if (r >= 0 && r < bestRank) {
        best = button;
        bestRank = r;
      }
    }
    if (isDialog) return best;
  }
  return nullptr;
}

void DialogKeyboard::Install() {
  engine::Input::current();  // its keys are read before this hook looks at them
  auto state = std::make_shared<KeyState>();
  engine::World::current().addHook(engine::Stage::Input, [state] {
    const auto& input = engine::Input::current();
    const bool typing = input.textInputOn() || state->typedLastFrame;
    state->typedLastFrame = input.textInputOn();
    if (!typing) {
      for (Role role : {Role::Confirm, Role::Cancel}) {
        auto key = role == Role::Confirm ? engine::InputKey::Enter : engine::InputKey::Escape;
        if (!input.keyPressed(key)) continue;
        if (auto* button = Target(role)) button->press();
        state->lastCheckFrame = -1000;  // what is on top may have changed
      }
    }
    // The hint follows the mouse; looking for the top dialog again only when it moves to another button
    // and now and then, since dialogs open and close under a resting mouse.
    const int frame = static_cast<int>(engine::World::current().time().frameCount);
    if (!input.pointerMoved() && frame - state->lastCheckFrame < 30) return;
    state->lastCheckFrame = frame;
    auto* hovered = hoveredButton();
    std::vector<KeyHints::Shortcut> shortcuts;
    if (hovered) {
      if (hovered == Target(Role::Confirm)) shortcuts.push_back({hovered, "Enter"});
      else if (hovered == Target(Role::Cancel)) shortcuts.push_back({hovered, "Esc"});
    }
    state->hints.update(shortcuts);
  });
}

}  // namespace CommonMorvel
