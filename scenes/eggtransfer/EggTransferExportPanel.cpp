/*
 * Shows the colony's code in a read-only field and copies it to the clipboard on request. SetCode
 * keeps the code in code_ and gives the field only a display form of it, and the button copies
 * from code_. A successful copy locks the button and changes its label; Open undoes both, which
 * SetActive alone does not.
 */
#include "scenes/eggtransfer/EggTransferExportPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "scenes/eggtransfer/EggTransferFieldText.h"
#include "texts/ExportUIText.h"

namespace EggTransferScene {

void EggTransferExportPanel::Init(const IngameText::ExportUIText& texts) {
  copyText_ = texts.Copy;
  copiedText_ = texts.Copied;
  if (auto* f = inputField.get()) f->readOnly = true;
  engine::Ref<EggTransferExportPanel> self(this);
  if (auto* b = copyButton.get())
    b->onClick.add([self] {
      if (self) self->onCopyBtn();
    });
  if (auto* t = copyBtnText.get()) t->setText(copyText_);
}

void EggTransferExportPanel::SetCode(const std::string& code) {
  code_ = code;
  if (auto* f = inputField.get()) f->setText(EggTransferFieldText::Shown(code));
}

void EggTransferExportPanel::Open() {
  SetActive(true);
  if (auto* b = copyButton.get()) b->setInteractable(true);
  if (auto* t = copyBtnText.get()) t->setText(copyText_);
}

void EggTransferExportPanel::SetActive(bool isActive) { object().setActive(isActive); }

void EggTransferExportPanel::onCopyBtn() {
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm);
  // The code itself, whole: the field may show only its start.
  if (!engine::PlatformServices::clipboard().setText(code_)) {
    // A failed copy leaves the button pressable and its label unchanged, so the player can try
    // again.
    engine::Log::error("クリップボードにコピーできませんでした");
    return;
  }
  if (auto* b = copyButton.get()) b->setInteractable(false);
  if (auto* t = copyBtnText.get()) t->setText(copiedText_);
}

}  // namespace EggTransferScene
