#include "home/label/PenNameEditManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Utf8.h"
#include "framework/dialog/GlobalTextEditDialog.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/IngameTextManager.h"
#include "home/HomeSetting.h"
#include "simulation/penguin/Penguin.h"
#include "simulation/population/Population.h"

namespace HomeScene {

using CommonMorvel::IngameTextManager;

void PenNameEditManager::SetTargetPen(Penguin* penguin) {
  targetPen = penguin;
  if (cbPenguinReference) cbPenguinReference(true);
}

void PenNameEditManager::ClearTargetPen() {
  targetPen = nullptr;
  if (cbPenguinReference) cbPenguinReference(false);
}

int PenNameEditManager::GetFocusPenId() const {
  const Penguin* pen = targetPen.get();
  return pen && pen->OwnData() ? pen->OwnData()->Id : -1;
}

int PenNameEditManager::NameLimit() {
  return IngameTextManager::CurrSettingLanguage() == IngameTextManager::Language::English ? HomeSetting::PenNameLimitEn
                                                                                           : HomeSetting::PenNameLimit;
}

Penguin* PenNameEditManager::findLiving(int id) const {
  if (id == -1 || !population) return nullptr;
  Penguin* pen = population->SelectPen(id);
  return pen && !pen->IsDead() && pen->object().activeInHierarchy() ? pen : nullptr;
}

void PenNameEditManager::ShowEditDialog() {
  Penguin* pen = targetPen.get();
  // 1.
  if (!pen || !pen->object().activeInHierarchy() || !pen->OwnData()) {
    engine::Log::warning(DeadWarning);
    ClearTargetPen();
    return;
  }
  // 2. The penguin is remembered by its id: by the time the name is confirmed its object may have grown
  // into another form, or gone back to the pool and come out as another penguin.
  editingPenId = pen->OwnData()->Id;
  const auto& texts = IngameTextManager::Instance().Dialog.PenNameEdit;
  engine::Ref<PenNameEditManager> self(this);
  CommonMorvel::GlobalTextEditDialog::Instance().Display(
      texts.Main, texts.OKBtn, pen->OwnData()->Name, texts.PlaceHolder, NameLimit(),
      [self](const std::string& name) {
        if (self) self->onDecideName(name);
      },
      [self] {
        if (self) self->onCancel();
      });
}

void PenNameEditManager::onDecideName(const std::string& name) {
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm);
  const int id = editingPenId;
  editingPenId = -1;
  if (Penguin* pen = findLiving(id)) {
    // The entry holds the limit; a name that reaches here longer (pasted past it) is cut to it.
    std::u32string chars = engine::ui::decodeUtf8(name);
    if (chars.size() > static_cast<std::size_t>(NameLimit())) chars.resize(static_cast<std::size_t>(NameLimit()));
    pen->OnNameUpdate(engine::ui::encodeUtf8(chars));
    return;
  }
  engine::Log::warning(DeadWarning);
  ClearTargetPen();
}

void PenNameEditManager::onCancel() {
  editingPenId = -1;
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonCancel);
}

}  // namespace HomeScene
