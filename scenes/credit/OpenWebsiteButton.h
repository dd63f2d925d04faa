#pragma once
// The credit screen's support button: opens the studio's website.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}

namespace CreditScene {

class OpenWebsiteButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> button;
  std::string url;

  // Takes the address. One that is not an https address is logged and the button is disabled.
  void Setup(const std::string& address);
  bool IsUsable() const { return usable_; }

 private:
  void onPress();
  bool usable_ = false;
  bool wired_ = false;
};

}  // namespace CreditScene
