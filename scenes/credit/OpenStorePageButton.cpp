/*
 * Setup copies the settings, checks the Android id and the page address, and enables the button
 * only if both pass; a press opens the two joined together. Setup may run again: values and state
 * are renewed, while `wired_` keeps the handler from being added twice.
 */
#include "scenes/credit/OpenStorePageButton.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "framework/sound/SoundManager.h"
#include "scenes/credit/StorePageSettings.h"

namespace CreditScene {

void OpenStorePageButton::Setup(const StorePageSettings& settings) {
  iosID = settings.iosID;
  androidID = settings.androidID;
  storePageBase = settings.storePageBase;
  usable_ = true;
  // Both checks run, so settings wrong in both places log both errors.
  if (!StorePageSettings::IsValidStoreId(androidID)) {
    engine::Log::error("ストアIDが不正です: \"" + androidID + "\"");
    usable_ = false;
  }
  if (!StorePageSettings::IsHttpsAddress(storePageBase)) {
    engine::Log::error("ストアページのアドレスが https ではありません: \"" + storePageBase + "\"");
    usable_ = false;
  }
  if (auto* b = button.get()) {
    b->setInteractable(usable_);
    if (!wired_) {
      wired_ = true;
      engine::Ref<OpenStorePageButton> self(this);
      b->onClick.add([self] {
        if (self) self->onPress();
      });
    }
  }
}

void OpenStorePageButton::onPress() {
  if (!usable_) return;
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm);
  engine::PlatformServices::openUrl(Address());
}

}  // namespace CreditScene
