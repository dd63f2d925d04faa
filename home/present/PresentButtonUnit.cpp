/*
 * Drives one box through closed, pressed and opened by chaining tweens and reporting each stage
 * through callbacks. A press calls cbPushed, squeezes the image and ends in cbPushAnimFinished;
 * the owner then calls PlayJump, which ends by swapping the gift for the reward and calling
 * cbOpenAnimFinished. Init must run before either animation, since it fills the object references
 * they use, and SetInfo must come before the jump ends, because the count panel is decided at that
 * moment.
 */
#include "home/present/PresentButtonUnit.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"

namespace PresentScene {

namespace tw = engine::tween;

// Each call adds another click listener, so a box should be initialised once.
void PresentButtonUnit::Init(BtnPos btnPos) {
  myPos = btnPos;
  goPresentImg = presentImage ? &presentImage->object() : nullptr;
  goRewardImg = rewardImage ? &rewardImage->object() : nullptr;
  engine::Ref<PresentButtonUnit> self(this);
  if (auto* b = btn.get()) b->onClick.add([self] {
    if (self) self->onPushed();
  });
}

void PresentButtonUnit::Setup() {
  SetInteractable(true);
  SetAlphaEnable(true);
  // Tweens still running are stopped before the scale is reset, or an unfinished squeeze would go
  // on changing it.
  if (auto* o = goPresentImg.get()) {
    tw::stopAll(*o);
    o->transform().setLocalScale({1, 1, 1});
  }
  openIcon(false);
}

void PresentButtonUnit::SetInfo(const engine::ui::Sprite& sprite, int count) {
  if (auto* i = rewardImage.get()) i->sprite = sprite;
  rewardCount = count;
  if (auto* t = countText.get()) t->setText("x" + std::to_string(count));
}

void PresentButtonUnit::SetAlphaEnable(bool isEnable) {
  if (auto* g = canvasGroup.get()) g->alpha = isEnable ? 1.0f : DisabledAlpha;
}

void PresentButtonUnit::SetInteractable(bool isInteractable) {
  if (auto* b = btn.get()) b->setInteractable(isInteractable);
}

void PresentButtonUnit::onPushed() {
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm);
  // The owner hears of the tap before the squeeze starts, which gives it time to fill in the
  // rewards.
  if (cbPushed) cbPushed(myPos);
  SetInteractable(false);
  auto* o = goPresentImg.get();
  // Without an image the stage is reported at once, so the owner's sequence goes on instead of
  // waiting for a tween that never runs.
  if (!o) {
    onFinishedTween(TweenCbType::FinishedPushedAnimation);
    return;
  }
  engine::Ref<PresentButtonUnit> self(this);
  engine::Ref<engine::SceneObject> obj(o);
  // Down to 0.6 in 0.1 s and back to full size in another 0.1 s. Both references are tested
  // between the steps because the box may be destroyed meanwhile.
  tw::scaleTo(*o, engine::Vec3{0.6f, 0.6f, 1}, {.time = 0.1f, .ease = engine::tween::Ease::EaseOutSine, .onComplete = [self, obj] {
    if (!self || !obj) return;
    tw::scaleTo(*obj, engine::Vec3{1, 1, 1}, {.time = 0.1f, .ease = engine::tween::Ease::EaseInSine, .onComplete = [self] {
      if (self) self->onFinishedTween(TweenCbType::FinishedPushedAnimation);
    }});
  }});
}

void PresentButtonUnit::PlayJump() {
  auto* o = goPresentImg.get();
  if (!o) {
    onFinishedTween(TweenCbType::FinishedJumpAnimation);
    return;
  }
  engine::Ref<PresentButtonUnit> self(this);
  engine::Ref<engine::SceneObject> obj(o);
  // Up 20 in 0.6 s, down 20 in 0.3 s, then a move by zero that only holds for 0.1 s: the box opens
  // about one second after the call.
  tw::moveBy(*o, engine::Vec3{0, 20, 0}, {.time = 0.6f, .ease = engine::tween::Ease::EaseOutCubic, .onComplete = [self, obj] {
    if (!self || !obj) return;
    tw::moveBy(*obj, engine::Vec3{0, -20, 0}, {.time = 0.3f, .ease = engine::tween::Ease::EaseInCubic, .onComplete = [self, obj] {
      if (!self || !obj) return;
      tw::moveBy(*obj, engine::Vec3{0, 0, 0}, {.time = 0.1f, .onComplete = [self] {
        if (self) self->onFinishedTween(TweenCbType::FinishedJumpAnimation);
      }});
    }});
  }});
}

void PresentButtonUnit::onFinishedTween(TweenCbType type) {
  if (type == TweenCbType::FinishedPushedAnimation) {
    if (cbPushAnimFinished) cbPushAnimFinished();
    return;
  }
  openIcon(true);
  if (cbOpenAnimFinished) cbOpenAnimFinished(myPos);
}

void PresentButtonUnit::openIcon(bool open) {
  isOpen = open;
  if (auto* o = goPresentImg.get()) o->setActive(!open);
  if (auto* o = goRewardImg.get()) o->setActive(open);
  // A single reward shows no number: a count of 1 hides the panel, a count of 3 shows "x3".
  if (auto* p = countPanel.get()) p->setActive(open && rewardCount > 1);
}

bool PresentButtonUnit::CountShown() const {
  const auto* p = countPanel.get();
  return p && p->activeSelf();
}

float PresentButtonUnit::Alpha() const {
  const auto* g = canvasGroup.get();
  return g ? g->alpha : 1.0f;
}

bool PresentButtonUnit::Interactable() const {
  const auto* b = btn.get();
  return b && b->interactable();
}

}  // namespace PresentScene
