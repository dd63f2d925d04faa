/*
 * Labels the two buttons of the choice and passes their clicks on. Switching panels is left to the
 * callbacks: a click plays the sound, then calls cbExport or cbImport as it is set at that moment.
 * The callbacks may therefore be assigned before or after Init, and with an empty one only the
 * sound is heard.
 */
#include "scenes/eggtransfer/EggTransferSelectPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "texts/SelectUIText.h"

namespace EggTransferScene {

namespace {

// A button without a "Text" child or a Text component is left as it is.
void labelSelectButton(const engine::Ref<engine::ui::Button>& button, const std::string& text) {
  if (auto* b = button.get())
    if (auto* label = engine::ui::findByName(b->object(), "Text"))
      if (auto* t = label->getComponent<engine::ui::Text>()) t->setText(text);
}

}  // namespace

void EggTransferSelectPanel::Init(const IngameText::SelectUIText& texts) {
  engine::Ref<EggTransferSelectPanel> self(this);
  if (auto* b = exportButton.get())
    b->onClick.add([self] {
      if (!self) return;
      CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm);
      if (self->cbExport) self->cbExport();
    });
  if (auto* b = importButton.get())
    b->onClick.add([self] {
      if (!self) return;
      CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm);
      if (self->cbImport) self->cbImport();
    });
  labelSelectButton(exportButton, texts.Export);
  labelSelectButton(importButton, texts.Import);
}

void EggTransferSelectPanel::SetActive(bool isActive) { object().setActive(isActive); }

}  // namespace EggTransferScene
