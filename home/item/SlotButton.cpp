/*
 * Draws one slot of the item box and turns a press into a request. Init attaches the click
 * handler, so button must be set before it; UpdateBtn then gives the slot its item, and a press
 * reports that item's number and id through cbPut or cbRemove, depending on isEquip.
 */
#include "home/item/SlotButton.h"

#include "economy/item/ItemBackDataBase.h"
#include "economy/item/ItemDataBase.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/sound/SoundManager.h"

namespace ItemSlotScene {

void SlotButton::Init() {
  go = &object();
  backImage = object().getComponent<engine::ui::Image>();
  engine::Ref<SlotButton> self(this);
  if (auto* b = button.get()) b->onClick.add([self] {
    if (self) self->onClick();
  });
}

void SlotButton::UpdateBtn(int no_, int id_, bool isEquip_) {
  no = no_;
  id = id_;
  isEquip = isEquip_;
  const Common::ItemParam* param =
      Common::ItemDataBase::HasInstance() ? Common::ItemDataBase::Instance()->GetItemParam(no) : nullptr;
  if (auto* back = backImage.get()) {
    // An item the catalogue does not know keeps the plain background of the template.
    if (param && Common::ItemBackDataBase::HasInstance())
      back->sprite = Common::ItemBackDataBase::Instance()->GetButtonSprite(param->type);
  }
  if (auto* image = itemImage.get()) {
    // Slots are reused across pages, so an unknown item clears and hides the picture left by the
    // previous one.
    image->sprite = param ? engine::ui::Sprite::load(param->sprite) : engine::ui::Sprite{};
    image->object().setActive(param != nullptr);
  }
  if (auto* m = mark.get()) m->setActive(isEquip);
  SetActive(true);
}

void SlotButton::onClick() {
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm);
  if (!isEquip) {
    // isEquip and the mark stay as they are here; a later UpdateBtn shows the placed state.
    if (cbPut) cbPut(no, id);
    return;
  }
  isEquip = false;
  if (cbRemove) cbRemove(no, id);
  if (auto* m = mark.get()) m->setActive(false);
}

void SlotButton::SetInteractable(bool isInteractable) {
  if (auto* b = button.get()) b->setInteractable(isInteractable);
}

void SlotButton::SetActive(bool isActive) {
  if (auto* o = go.get()) o->setActive(isActive);
}

}  // namespace ItemSlotScene
