/*
 * Setup keeps the address even when it fails the check, but disables the button, and `usable_`
 * stops onPress as well. The handler reads `url` at the moment of the press, so a later Setup can
 * replace the address without adding another handler.
 */
#include "scenes/credit/OpenWebsiteButton.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "framework/sound/SoundManager.h"
#include "scenes/credit/StorePageSettings.h"

namespace CreditScene {

void OpenWebsiteButton::Setup(const std::string& address) {
  url = address;
  usable_ = StorePageSettings::IsHttpsAddress(url);
  if (!usable_) engine::Log::error("ウェブサイトのアドレスが https ではありません: \"" + url + "\"");
  if (auto* b = button.get()) {
    b->setInteractable(usable_);
    if (!wired_) {
      wired_ = true;
      engine::Ref<OpenWebsiteButton> self(this);
      b->onClick.add([self] {
        if (self) self->onPress();
      });
    }
  }
}

void OpenWebsiteButton::onPress() {
  if (!usable_) return;
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm);
  engine::PlatformServices::openUrl(url);
}

}  // namespace CreditScene
