/*
 * Builds the policy screen from its layout and switches its language, visibility and animations.
 * The builder fills the widget references, which Init, Setup and SetLanguage then use, skipping
 * those that are missing. SetActive is the common reset for showing and hiding: it stops a running
 * tween and restores the panel and button. Closing with animation ends in that same method, so
 * both ways out leave the same state.
 */
#include "scenes/policy/PolicyManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/scene/SceneName.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/FontChecker.h"
#include "scenes/ScreenLayout.h"

namespace PolicyScene {

namespace {
constexpr int kPolicySortingOrder = 300;
// The position is the language index. The titles are stored in the same order, so SetLanguage
// picks body and title with one number.
constexpr const char* kBodyNames[PolicyManager::LanguageCount] = {"PolicyBodyJP", "PolicyBodyCh", "PolicyBodyEn"};
}  // namespace

void PolicyManager::Register() {
  engine::SceneRegistry::instance().add(CommonMorvel::SceneName::Policy, [](engine::Scene&) {
    engine::SceneObject& root = ScreenLayout::BuildRoot(LayoutName, kPolicySortingOrder);
    root.addComponent<CommonMorvel::FontChecker>();
    auto& man = root.addComponent<PolicyManager>();
    man.panel = engine::ui::findByName(root, "Panel");
    man.closeButton = ScreenLayout::Find<engine::ui::Button>(root, "PolicyCloseButton");
    man.closeText = ScreenLayout::Find<engine::ui::Text>(root, "CloseText");
    man.titleText = ScreenLayout::Find<engine::ui::Text>(root, "PolicyTitle");
    for (int i = 0; i < LanguageCount; ++i) man.bodies[i] = engine::ui::findByName(root, kBodyNames[i]);
    man.titleStrs = {"プライバシーポリシー", "隐私政策", "Privacy Policy"};
  });
}

void PolicyManager::Init() {
  // The handler holds a checked reference, so a click after the component is gone does nothing.
  engine::Ref<PolicyManager> self(this);
  if (auto* b = closeButton.get()) b->onClick.add([self] {
    if (self) self->onClose();
  });
}

void PolicyManager::Setup(bool isJapanese) {
  if (auto* t = closeText.get()) t->setText(isJapanese ? CloseTextJapanese : CloseTextOther);
}

void PolicyManager::SetLanguage(int language) {
  // The stored language may be anything: a value that is no language reads as English, as the texts do.
  if (language < 0 || language >= LanguageCount) language = LanguageCount - 1;
  // Exactly one index matches after the correction above: 7 or -1 becomes 2, which shows the
  // English body and hides the other two.
  for (int i = 0; i < LanguageCount; ++i)
    if (auto* body = bodies[i].get()) body->setActive(i == language);
  if (auto* t = titleText.get()) t->setText(titleStrs[language]);
}

void PolicyManager::SetActive(bool active) {
  SceneBase::SetActive(active);
  // The old tween has to stop before the scale is reset, or it would go on moving the panel and
  // could still hide a screen that was just reopened.
  tween_.stop();
  closing_ = false;
  if (auto* b = closeButton.get()) b->setInteractable(true);
  if (auto* p = panel.get()) p->transform().setLocalScale(engine::Vec3(1));
  if (active && isAnimate) playOpening();
}

void PolicyManager::playOpening() {
  auto* p = panel.get();
  if (!p) return;
  // The panel starts at 0.9 of its size in width and height; depth stays 1.
  p->transform().setLocalScale(engine::Vec3(ClosedScale, ClosedScale, 1));
  tween_ = engine::tween::scaleTo(*p, engine::Vec3(1), {.time = OpenSeconds, .ease = engine::tween::Ease::EaseOutCubic});
}

void PolicyManager::onClose() {
  if (closing_) return;
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonCancel);
  auto* p = panel.get();
  // With no animation to wait for, the screen is hidden at once.
  if (!isAnimate || !p) {
    SetActive(false);
    return;
  }
  // A second press while the panel shrinks does nothing; the end of the animation hides the scene.
  closing_ = true;
  if (auto* b = closeButton.get()) b->setInteractable(false);
  engine::Ref<PolicyManager> self(this);
  tween_ = engine::tween::scaleTo(*p, engine::Vec3(ClosedScale, ClosedScale, 1),
                                  {.time = CloseSeconds,
                                   .ease = engine::tween::Ease::EaseInCubic,
                                   .onComplete = [self] {
                                     // Hiding through SetActive also clears closing_, enables the
                                     // button and returns the panel to full size for the next
                                     // opening.
                                     if (self) self->SetActive(false);
                                   }});
}

}  // namespace PolicyScene
