/*
 * Turns clicks on the decide, cancel and arrow buttons into calls of callbacks held by the
 * component, with the current mode choosing what an arrow means. Bind finds the widgets and loads
 * the pictures, Init connects the clicks, and Setup sets the mode, which onArrow reads at each
 * press. The callbacks are looked up at click time, so they may be assigned or replaced after
 * Init. A widget the layout lacks is skipped.
 */
#include "home/put/ItemPutUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFile.h"
#include "framework/sound/SoundManager.h"

namespace HomeScene {

namespace {

engine::ui::Button* putButtonNamed(engine::SceneObject& root, const char* name) {
  engine::SceneObject* o = engine::ui::findByName(root, name);
  return o ? o->getComponent<engine::ui::Button>() : nullptr;
}

void putSe(CommonMorvel::SE se) { CommonMorvel::SoundManager::Instance().PlaySe(se); }

// An invalid sprite leaves the picture already on the button, so a failed load does not blank an
// arrow.
void showPicture(const engine::Ref<engine::ui::Button>& button, const engine::ui::Sprite& sprite) {
  if (!button || !sprite.valid()) return;
  if (auto* image = button->object().getComponent<engine::ui::Image>()) image->sprite = sprite;
}

}  // namespace

ItemPutUI& ItemPutUI::Bind(engine::SceneObject& root) {
  auto& ui = root.addComponent<ItemPutUI>();
  ui.btnDecide = putButtonNamed(root, "DecideButton");
  ui.btnCancel = putButtonNamed(root, "CancelButton");
  ui.btnNext = putButtonNamed(root, "NextButton");
  ui.btnPrev = putButtonNamed(root, "PrevButton");
  ui.penArrowSprites = {engine::ui::Sprite::load("Sprites/Item/ArrowLeft"),
                        engine::ui::Sprite::load("Sprites/Item/ArrowRight")};
  ui.turnArrowSprites = {engine::ui::Sprite::load("Sprites/Item/TurnLeft"),
                         engine::ui::Sprite::load("Sprites/Item/TurnRight")};
  return ui;
}

void ItemPutUI::Init() {
  // Click handlers are added rather than replaced, so a second pass would make one click play its
  // sound and run its callback twice.
  if (initialized) return;
  initialized = true;
  engine::Ref<ItemPutUI> self(this);
  if (auto* b = btnDecide.get()) b->onClick.add([self] {
    putSe(CommonMorvel::SE::PonConfirm);
    if (self && self->cbDecide) self->cbDecide();
  });
  if (auto* b = btnCancel.get()) b->onClick.add([self] {
    putSe(CommonMorvel::SE::PonCancel);
    if (self && self->cbCancel) self->cbCancel();
  });
  if (auto* b = btnNext.get()) b->onClick.add([self] {
    if (self) self->onArrow(true);
  });
  if (auto* b = btnPrev.get()) b->onClick.add([self] {
    if (self) self->onArrow(false);
  });
}

void ItemPutUI::onArrow(bool isNext) {
  if (currMode != Mode::Hat && currMode != Mode::Furniture) return;
  putSe(CommonMorvel::SE::PonConfirm);
  // The right arrow is "next": a turn to the right, or the next penguin.
  if (currMode == Mode::Furniture) {
    // The choice is made twice, first to test and then to call, because calling an empty
    // std::function throws. With isNext true the callback is cbRightRot, otherwise cbLeftRot.
    if (isNext ? cbRightRot : cbLeftRot) (isNext ? cbRightRot : cbLeftRot)();
    return;
  }
  if (isNext ? cbNextPen : cbPrevPen) (isNext ? cbNextPen : cbPrevPen)();
}

void ItemPutUI::SetActive(bool isActive) { object().setActive(isActive); }

void ItemPutUI::Setup(Mode mode) {
  currMode = mode;
  if (mode == Mode::Hat || mode == Mode::Furniture) setActiveNextPrevBtn(true);
  // Index 0 is the left-pointing picture and goes to the previous button, index 1 the
  // right-pointing one for next.
  const auto& pictures = mode == Mode::Hat ? penArrowSprites : turnArrowSprites;
  showPicture(btnPrev, pictures[0]);
  showPicture(btnNext, pictures[1]);
}

void ItemPutUI::setActiveNextPrevBtn(bool isActive) {
  if (auto* b = btnNext.get()) b->object().setActive(isActive);
  if (auto* b = btnPrev.get()) b->object().setActive(isActive);
}

void ItemPutUI::SetInteractableDecideBtn(bool isInteractable) {
  if (auto* b = btnDecide.get()) b->setInteractable(isInteractable);
}

bool ItemPutUI::IsActive() const { return object().activeInHierarchy(); }

bool ItemPutUI::IsDecideInteractable() const { return btnDecide && btnDecide->interactable(); }

}  // namespace HomeScene
