#pragma once
// Enter and Esc on the desktop answer the topmost dialog, in every scene: Enter presses its confirming
// button (right, centre, confirm, decide), Esc its close, cancel or back button where it has one and
// otherwise nothing. "The topmost dialog" is the highest canvas showing any such button, so a key never
// reaches a screen under an open dialog. Keys typed while a text field has the keyboard stay the field's.
#include <optional>
#include <string_view>

#include "engine/app/Input.h"

namespace engine::ui {
class Button;
}

namespace CommonMorvel {

class DialogKeyboard {
 public:
  enum class Role { Confirm, Cancel };

  // Hooks the keys into every frame of the current world.
  static void Install();

  // What a button named so does in a dialog, if anything.
  static std::optional<Role> RoleOf(std::string_view objectName);
  // The button of the topmost dialog that the key presses now, or null.
  static engine::ui::Button* Target(Role role);
};

}  // namespace CommonMorvel
