#pragma once
// The credit screen's store button: opens the game's details page in the store.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}

namespace CreditScene {

struct StorePageSettings;

class OpenStorePageButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> button;
  int iosID = 0;
  std::string androidID;
  std::string storePageBase;

  // Takes the ids from the settings. An id or a page that is not safe to open is logged and the button is
  // disabled, so nothing malformed reaches the desktop's URL handler.
  void Setup(const StorePageSettings& settings);
  bool IsUsable() const { return usable_; }
  // The address the button opens.
  std::string Address() const { return storePageBase + androidID; }

 private:
  void onPress();
  bool usable_ = false;
  bool wired_ = false;
};

}  // namespace CreditScene
