/*
 * Takes a code from the clipboard and hands it to cbBtn. pastedStr is what counts: onPasteBtn
 * fills it, the field shows a one-line and possibly shortened form of it, and the import button
 * follows whether it is empty. The code is not checked here; the owner of the callback answers
 * through SetErrorText.
 */
#include "scenes/eggtransfer/EggTransferImportPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "scenes/eggtransfer/EggTransferFieldText.h"
#include "scenes/eggtransfer/TransferCodeReader.h"
#include "texts/ImportUIText.h"

namespace EggTransferScene {

namespace {

// Also used for the paste button. Does nothing when the button, its "Text" child or the Text
// component is missing.
void labelImportButton(const engine::Ref<engine::ui::Button>& button, const std::string& text) {
  if (auto* b = button.get())
    if (auto* label = engine::ui::findByName(b->object(), "Text"))
      if (auto* t = label->getComponent<engine::ui::Text>()) t->setText(text);
}

void playConfirm() { CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm); }

}  // namespace

void EggTransferImportPanel::Init(const IngameText::ImportUIText& texts) {
  engine::Ref<EggTransferImportPanel> self(this);
  if (auto* f = inputField.get()) {
    // Read-only, without a length limit or a character check: only the paste button fills it.
    f->readOnly = true;
    f->setCharacterLimit(0);
    if (auto* ph = f->placeholder.get())
      if (auto* t = ph->object().getComponent<engine::ui::Text>()) t->setText(texts.InputField);
    // The event's own string is ignored, because the field may hold a shortened text; the check
    // looks at pastedStr.
    f->onEndEdit.add([self](const std::string&) {
      if (self) self->checkImportInteractable();
    });
  }
  if (auto* b = pasteButton.get())
    b->onClick.add([self] {
      if (self) self->onPasteBtn();
    });
  if (auto* b = importButton.get())
    b->onClick.add([self] {
      if (self) self->onImportBtn();
    });
  labelImportButton(importButton, texts.Import);
  labelImportButton(pasteButton, texts.Paste);
}

void EggTransferImportPanel::Open(bool isSkipHashCheck) {
  SetActive(true);
  // Drops the previous paste so that a reopened panel cannot import an old code; the field and the
  // button are reset to match.
  pastedStr.clear();
  if (auto* f = inputField.get()) f->setText("");
  if (auto* b = importButton.get()) b->setInteractable(false);
  SetErrorText(isSkipHashCheck ? TransferCodeReader::WarningSkipHash : "");
}

void EggTransferImportPanel::SetActive(bool isActive) { object().setActive(isActive); }

void EggTransferImportPanel::SetErrorText(const std::string& text) {
  if (auto* t = errorText.get()) t->setText(text);
}

const std::string& EggTransferImportPanel::ErrorLine() const {
  // Returned by reference when there is no error text, so it has to outlive the call.
  static const std::string none;
  const auto* t = errorText.get();
  return t ? t->text() : none;
}

bool EggTransferImportPanel::IsImportInteractable() const {
  const auto* b = importButton.get();
  return b && b->isInteractable();
}

void EggTransferImportPanel::onPasteBtn() {
  playConfirm();
  // Replaces the earlier paste even when the clipboard gives an empty text, which switches the
  // import button off again.
  pastedStr = engine::PlatformServices::clipboard().getText();
  if (auto* f = inputField.get()) f->setText(EggTransferFieldText::Shown(pastedStr));
  checkImportInteractable();
}

void EggTransferImportPanel::onImportBtn() {
  playConfirm();
  if (cbBtn) cbBtn(pastedStr);
}

void EggTransferImportPanel::checkImportInteractable() {
  if (auto* b = importButton.get()) b->setInteractable(!pastedStr.empty());
}

}  // namespace EggTransferScene
