#pragma once
// Shows which key presses a button: a small key cap on the button while the mouse rests on it. Touches
// show nothing (a finger has no hover). Badges are made on first use, one per button, as children of it.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
}

namespace CommonMorvel {

class KeyHints {
 public:
  struct Shortcut {
    engine::ui::Button* button = nullptr;
    std::string label;
  };

  // Call once a frame with the buttons that have keys now.
  void update(const std::vector<Shortcut>& shortcuts);
  // The button whose hint shows, or null.
  engine::ui::Button* shownOn() const { return shown_.get(); }

  static constexpr const char* TemplateName = "KeyHint";

 private:
  engine::SceneObject* badgeFor(engine::ui::Button& button, const std::string& label);

  engine::Ref<engine::ui::Button> shown_;
  engine::Ref<engine::SceneObject> badge_;
};

// The button under the mouse (not under a finger), or null.
engine::ui::Button* hoveredButton();

}  // namespace CommonMorvel
