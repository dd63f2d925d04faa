/*
 * Finds the overlay's widgets by name, turns their clicks into sounds and events, and shows state
 * that the rest of the game supplies. Bind fills the widget references and sprites; Start relies
 * on them to set the first state and attach the handlers. State comes in through replaceable
 * callbacks, the coin subscription and the setters, while two permit flags decide whether the wash
 * and name edit setters take effect. A widget that is not there is skipped.
 */
#include "home/HomeUI.h"

#include <string>

#include "economy/money/MoneyManager.h"
#include "economy/review/PlayerCheckShopManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFile.h"
#include "framework/sound/SoundManager.h"
#include "home/HomeSetting.h"
#include "simulation/world/OneDayTimeManager.h"

namespace HomeScene {

namespace {

using CommonMorvel::SE;
using engine::ui::Button;

// Null both when no object has the name and when the object has no Button.
Button* buttonNamed(engine::SceneObject& root, const char* name) {
  engine::SceneObject* o = engine::ui::findByName(root, name);
  return o ? o->getComponent<Button>() : nullptr;
}

void playSe(SE se) { CommonMorvel::SoundManager::Instance().PlaySe(se); }

void setInteractable(const engine::Ref<Button>& button, bool on) {
  if (auto* b = button.get()) b->setInteractable(on);
}

// Showing a zoom button or the information button means showing the parent it sits on.
void setParentActive(const engine::Ref<Button>& button, bool on) {
  if (auto* b = button.get())
    if (engine::Transform* parent = b->transform().parent()) parent->object().setActive(on);
}

void setActive(const engine::Ref<engine::SceneObject>& object, bool on) {
  if (auto* o = object.get()) o->setActive(on);
}

// Changes the Image on the button's own object; a button without one keeps its look.
void setPicture(const engine::Ref<Button>& button, const engine::ui::Sprite& sprite) {
  if (auto* b = button.get())
    if (auto* image = b->getComponent<engine::ui::Image>()) image->sprite = sprite;
}

}  // namespace

HomeUI& HomeUI::Bind(engine::SceneObject& overlay) {
  auto& ui = overlay.addComponent<HomeUI>();
  // The order must follow FooterBtnType, because footer() uses the enum's value as the index.
  const char* footer[] = {"MealButton", "WashButton", "ShopButton", "BoxButton"};
  for (std::size_t i = 0; i < ui.footerButtons.size(); ++i) ui.footerButtons[i] = buttonNamed(overlay, footer[i]);
  ui.mealUseCoinLabel = engine::ui::findByName(overlay, "MealUseCoinLabel");
  ui.shopAttentionMark = engine::ui::findByName(overlay, "ShopAttentionMark");
  ui.boxAttentionMark = engine::ui::findByName(overlay, "BoxAttentionMark");
  ui.cameraAttentionMark = engine::ui::findByName(overlay, "CameraAttentionMark");
  ui.infoButton = buttonNamed(overlay, "InfoButton");
  ui.cameraButton = buttonNamed(overlay, "CameraButton");
  ui.penNameEditButton = buttonNamed(overlay, "PenNameEditButton");
  ui.zoomOutButton = buttonNamed(overlay, "ZoomOutButton");
  ui.nameDispTypeChangeButton = buttonNamed(overlay, "NameDispTypeChangeButton");
  ui.postEffectButton = buttonNamed(overlay, "PostEffectButton");
  // The index is the display type itself, so type 2 shows BtnNameDisp2.
  for (int t = 0; t < 4; ++t)
    ui.nameDispSprites.push_back(engine::ui::Sprite::load("Sprites/Home/BtnNameDisp" + std::to_string(t)));
  // On comes first to match PostEffectToggleType, where ON is 0 and OFF is 1.
  ui.postEffectBtnSprites = {engine::ui::Sprite::load("Sprites/Home/BtnPostEffectOn"),
                             engine::ui::Sprite::load("Sprites/Home/BtnPostEffectOff")};
  return ui;
}

// The range check makes Num (4) give null instead of reading past the four buttons.
Button* HomeUI::footer(FooterBtnType type) const {
  const auto i = static_cast<std::size_t>(type);
  return i < footerButtons.size() ? footerButtons[i].get() : nullptr;
}

// Wash and Box go through their own methods because each has a further condition; Meal and Shop
// follow the argument directly.
void HomeUI::InteractableBtn(FooterBtnType type, bool isInteractable) {
  switch (type) {
    case FooterBtnType::Wash:
      interactableWashBtn(isInteractable);
      return;
    case FooterBtnType::Box:
      interactableBoxBtn(isInteractable);
      return;
    case FooterBtnType::Meal:
    case FooterBtnType::Shop:
      if (auto* b = footer(type)) b->setInteractable(isInteractable);
      return;
    case FooterBtnType::Num:
      return;
  }
}

// Leaves the wash button alone, since it is governed separately by its permit.
void HomeUI::InteractableUsualBtns(bool isInteractable) {
  interactableBoxBtn(isInteractable);
  InteractableBtn(FooterBtnType::Shop, isInteractable);
  InteractableBtn(FooterBtnType::Meal, isInteractable);
}

void HomeUI::interactableBoxBtn(bool isInteractable) {
  // The box opens only with something in it. The count is read at this moment, so a later change
  // shows only after another call; an unset callback counts as empty.
  if (auto* b = footer(FooterBtnType::Box)) b->setInteractable(isInteractable && cbOwnedItemCount && cbOwnedItemCount() != 0);
}

void HomeUI::interactableWashBtn(bool isInteractable) {
  if (!isPermitWashBtn) return;
  if (auto* b = footer(FooterBtnType::Wash)) b->setInteractable(isInteractable);
}

void HomeUI::PermitWashBtn(bool isPermit) {
  // The button is switched before the flag is stored: once the flag is false, interactableWashBtn
  // returns early, and withdrawing the permit would leave the button enabled.
  interactableWashBtn(isPermit);
  isPermitWashBtn = isPermit;
}

bool HomeUI::IsWashInteractable() const {
  auto* b = footer(FooterBtnType::Wash);
  return b && b->interactable();
}

void HomeUI::InteractablePenNameEditBtn(bool isInteractable) {
  // While the name labels are hidden the permit is false, and requests in either direction are
  // ignored.
  if (isPermitPenNameEditBtn) setInteractable(penNameEditButton, isInteractable);
}

void HomeUI::InteractableCameraBtn(bool isInteractable) { setInteractable(cameraButton, isInteractable); }

void HomeUI::SetActive(bool isActive) { object().setActive(isActive); }
void HomeUI::SetActiveCameraBtn(bool isActive) { setParentActive(cameraButton, isActive); }
void HomeUI::SetActivePenguinNameEditBtn(bool isActive) { setParentActive(penNameEditButton, isActive); }
void HomeUI::SetActiveZoomOutBtn(bool isActive) { setParentActive(zoomOutButton, isActive); }
void HomeUI::SetActiveNameShowHideBtn(bool isActive) { setParentActive(nameDispTypeChangeButton, isActive); }
void HomeUI::SetActiveInfoBtn(bool isActive) { setParentActive(infoButton, isActive); }
void HomeUI::SetActiveAttentionBox(bool isActive) { setActive(boxAttentionMark, isActive); }
void HomeUI::SetActiveAttentionCam(bool isActive) { setActive(cameraAttentionMark, isActive); }
void HomeUI::setActiveAttentionShop(bool isActive) { setActive(shopAttentionMark, isActive); }

void HomeUI::checkPostEffectBtnImage() {
  // An unset callback reads as off.
  const bool on = cbIsPostEffectEnable && cbIsPostEffectEnable();
  setPicture(postEffectButton, postEffectBtnSprites[static_cast<std::size_t>(on ? PostEffectToggleType::ON
                                                                               : PostEffectToggleType::OFF)]);
}

void HomeUI::checkShowHideBtnImage() {
  // Type 3 is the default, also when no callback is set; a stored 7 becomes 3 as well.
  int type = cbLoadNameDispType ? cbLoadNameDispType() : 3;
  // A stored type outside the known ones reads as the default.
  if (type < 0 || type >= static_cast<int>(nameDispSprites.size())) type = 3;
  if (!nameDispSprites.empty()) setPicture(nameDispTypeChangeButton, nameDispSprites[static_cast<std::size_t>(type)]);
  const bool shown = type != NameDispTypeHide;
  // Sets the button directly rather than through InteractablePenNameEditBtn, whose permit may
  // still be false from the hidden type and would block enabling it again.
  setInteractable(penNameEditButton, shown);
  isPermitPenNameEditBtn = shown;
}

void HomeUI::onButtonWash() {
  // Disabled before the event is raised, so a listener that enables the button again has the last
  // word.
  if (auto* b = footer(FooterBtnType::Wash)) b->setInteractable(false);
  cbCleanBtn.invoke();
}

void HomeUI::attachHandlers() {
  // Handlers hold a Ref and test it on each click, so a click after the component is gone does
  // nothing.
  engine::Ref<HomeUI> self(this);
  auto on = [self](const engine::Ref<Button>& button, auto action) {
    if (auto* b = button.get()) b->onClick.add([self, action] {
      if (self) action(*self);
    });
  };
  // These indexes follow the name order in Bind. This method is meant to run once, as a second run
  // would add each handler again.
  on(footerButtons[0], [](HomeUI& ui) {
    playSe(SE::PonConfirm);
    ui.cbMealBtn.invoke();
  });
  on(footerButtons[1], [](HomeUI& ui) {
    playSe(SE::Kin);
    ui.onButtonWash();
  });
  on(footerButtons[2], [](HomeUI& ui) {
    playSe(SE::PonConfirm);
    // The check is saved only while the mark is showing, so later visits to the shop do not save
    // it again.
    if (ui.shopAttentionMark && ui.shopAttentionMark->activeSelf()) {
      ui.setActiveAttentionShop(false);
      Common::PlayerCheckShopManager::Instance().SavePlayerChecked(true);
    }
    ui.cbShopBtn.invoke();
  });
  on(footerButtons[3], [](HomeUI& ui) {
    playSe(SE::PonConfirm);
    ui.SetActiveAttentionBox(false);
    ui.cbBoxBtn.invoke();
  });
  on(infoButton, [](HomeUI& ui) {
    playSe(SE::PonConfirm);
    // Hides the button's parent until SetActiveInfoBtn(true) brings it back.
    setParentActive(ui.infoButton, false);
    ui.cbCreditBtn.invoke();
  });
  on(cameraButton, [](HomeUI& ui) {
    playSe(SE::PonConfirm);
    // Stays disabled until InteractableCameraBtn(true) is called.
    ui.InteractableCameraBtn(false);
    ui.cbCameraBtn.invoke();
  });
  on(penNameEditButton, [](HomeUI& ui) {
    playSe(SE::PonConfirm);
    ui.cbPenNameEditBtn.invoke();
  });
  on(nameDispTypeChangeButton, [](HomeUI& ui) {
    playSe(SE::PonConfirm);
    // The event goes first so that a listener can change the stored type before the picture is
    // chosen from it.
    ui.cbPenNameChangeDispType.invoke();
    ui.checkShowHideBtnImage();
  });
  on(zoomOutButton, [](HomeUI& ui) {
    playSe(SE::PonCancel);
    ui.cbZoomOutBtn.invoke();
  });
  on(postEffectButton, [](HomeUI& ui) {
    playSe(SE::PonConfirm);
    // Same order as above: the setting may change in the event, then the picture is read from it.
    ui.cbPostEffectButton.invoke();
    ui.checkPostEffectBtnImage();
  });
}

void HomeUI::Start() {
  // 1.
  InteractableBtn(FooterBtnType::Wash, false);
  // Everything in the footer starts disabled, and other code must enable it.
  InteractableUsualBtns(false);
  // 2.
  if (auto* b = postEffectButton.get()) b->object().setActive(!OneDayTimeManager::Instance().IsDay());
  checkPostEffectBtnImage();
  // 3.
  attachHandlers();
  // 4. The meal's price label follows the normal coins.
  engine::Ref<HomeUI> self(this);
  Common::MoneyManager::Instance().CurrNormalMoney().subscribe(*this, [self](int coins) {
    if (self) setActive(self->mealUseCoinLabel, coins > HomeSetting::FixNormalCoinMealCost);
  });
  // 5.
  SetActiveAttentionBox(false);
  // The mark shows until a visit to the shop has been saved.
  setActiveAttentionShop(!Common::PlayerCheckShopManager::Instance().IsPlayerChecked());
  // 6.
  checkShowHideBtnImage();
  // 7.
  SetActive(false);
  // These are switched off separately from the overlay, so showing the overlay later does not
  // bring the zoom buttons with it.
  SetActiveCameraBtn(false);
  SetActivePenguinNameEditBtn(false);
  SetActiveZoomOutBtn(false);
  SetActiveNameShowHideBtn(false);
}

}  // namespace HomeScene
