#pragma once
// The desktop's keyboard on the home screen: M meal, W wash, S shop, B box, C camera (while zoomed), Z zoom
// out. A key presses its button exactly as a finger would, so it works only while that button is shown and
// can be pressed, and the mouse resting on such a button shows its key. Keys typed into a text field are not
// shortcuts.
#include <vector>

#include "engine/app/Input.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/keyboard/KeyHints.h"

namespace engine::ui {
class Button;
}

namespace HomeScene {

class HomeUI;

class HomeKeyboard : public engine::Component {
 public:
  engine::Ref<HomeUI> homeUI;

  struct Shortcut {
    engine::InputKey key;
    const char* label;
    engine::ui::Button* button;
  };
  // The home's shortcuts with their buttons as they are now (a button may be missing).
  std::vector<Shortcut> shortcuts() const;

  void Update() override;

 private:
  CommonMorvel::KeyHints hints_;
  bool typedLastFrame_ = false;
};

}  // namespace HomeScene
