/*
 * Shows the present button's states on widgets found by name in its layout. Build attaches the
 * component, then Init hooks up the press and starts with the button off and no time label or
 * error mark. Afterwards the setters switch the parts, while Update keeps a visible countdown
 * current. A widget missing from the layout leaves a null reference, so each one is tested before
 * use.
 */
#include "home/present/AdPresentUI.h"

#include <algorithm>
#include <cstdio>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/TimeManager.h"

namespace Common {

namespace tw = engine::tween;

namespace {
template <class T>
T* adPresentWidget(engine::SceneObject& root, const char* name) {
  auto* o = engine::ui::findByName(root, name);
  return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

AdPresentUI* AdPresentUI::Build() {
  auto loaded = engine::ui::LayoutFile::load(LayoutName);
  if (auto* err = std::get_if<std::string>(&loaded)) {
    engine::Log::error(*err);
    return nullptr;
  }
  engine::SceneObject& root = std::get<engine::ui::LayoutFile>(loaded).build(nullptr);
  engine::SceneObject* holder = engine::ui::findByName(root, "AdPresentButton");
  if (!holder) {
    engine::Log::error("AdPresent: the layout has no AdPresentButton");
    return nullptr;
  }
  // The component sits on the AdPresentButton object, not on the layout's root, so SetActive
  // switches only that object and what hangs below it.
  auto& ui = holder->addComponent<AdPresentUI>();
  ui.button = holder->getComponent<engine::ui::Button>();
  ui.presentImage = adPresentWidget<engine::ui::Image>(*holder, "PresentImage");
  ui.cmMark = engine::ui::findByName(*holder, "CmMark");
  ui.timeLabel = engine::ui::findByName(*holder, "TimeLabel");
  ui.timeText = adPresentWidget<engine::ui::Text>(*holder, "TimeText");
  ui.coron = engine::ui::findByName(*holder, "Coron");
  ui.errorMark = engine::ui::findByName(*holder, "ErrorMark");
  return &ui;
}

void AdPresentUI::Init(std::function<void()> cb) {
  cbPressed = std::move(cb);
  engine::Ref<AdPresentUI> self(this);
  // Each Init adds a listener, so a second call would make one press run cbPressed twice.
  if (auto* b = button.get()) b->onClick.add([self] {
    if (self) self->onPressed();
  });
  SetActiveErrorMark(false);
  SetActiveTimeLabel(false);
  SetInteractable(false);
}

void AdPresentUI::onPressed() {
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm);
  // Off before the callback runs, so a second press cannot follow and whatever state the callback
  // sets stays.
  SetInteractable(false);
  if (cbPressed) cbPressed();
}

void AdPresentUI::SetActive(bool isActive) { object().setActive(isActive); }

void AdPresentUI::SetInteractable(bool isInteractable) {
  if (auto* b = button.get()) b->setInteractable(isInteractable);
  auto* image = presentImage.get();
  if (image)
    image->color = presentImageColors[static_cast<std::size_t>(isInteractable ? PresentImageColorType::Enable
                                                                              : PresentImageColorType::Disable)];
  if (isInteractable) {
    // Tweens already running are left alone, so repeated calls do not restart the motion.
    if (image && !swing.running())
      swing = tw::punchRotation(image->object(), engine::Vec3{0, 0, 22}, {.time = 1.3f, .loop = tw::Loop::Loop});
    if (auto* mark = cmMark.get()) {
      mark->setActive(true);
      if (!pulse.running())
        pulse = tw::scaleTo(*mark, engine::Vec3{0.8f, 0.8f, 1},
                            {.time = 0.78f, .ease = tw::Ease::Linear, .loop = tw::Loop::PingPong});
    }
    SetActiveTimeLabel(false);
  } else {
    // A tween stopped midway can leave the image tilted or the mark shrunk, so both are put back
    // to rest. The time label is not touched here, as the countdown shows while the button is off.
    swing.stop();
    if (image) image->object().transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
    pulse.stop();
    if (auto* mark = cmMark.get()) {
      mark->transform().setLocalScale({1, 1, 1});
      mark->setActive(false);
    }
  }
}

void AdPresentUI::SetCanPushDate(const CommonMorvel::DateTime& dt) {
  // The label counts to one minute after the date the manager waits for: for 12:30 it counts to
  // 12:31.
  canPushDateTime = dt.AddMinutes(1);
  updateCanPushTimeRemain();
}

void AdPresentUI::SetActiveTimeLabel(bool isActive) {
  if (auto* t = timeLabel.get()) t->setActive(isActive);
}

void AdPresentUI::SetActiveErrorMark(bool isActive) {
  if (auto* e = errorMark.get()) e->setActive(isActive);
}

void AdPresentUI::updateCanPushTimeRemain() {
  if (!canPushDateTime) return;
  // DiffMinutes is taken as negative for a date ahead: -125 gives 125 minutes and the text "02
  // 05". A date gone by stays at "00 00".
  const int m = std::max(0, -CommonMorvel::TimeManager::Instance().DiffMinutes(*canPushDateTime));
  char text[16];
  std::snprintf(text, sizeof text, "%02d %02d", m / 60, m % 60);
  if (auto* t = timeText.get()) t->setText(text);
}

void AdPresentUI::Update() {
  if (!IsTimeLabelShown()) return;
  // Counted in frames, not time: at 60 frames a second the coron object flips and the text
  // refreshes once a second.
  if (engine::World::current().time().frameCount % 60 != 0) return;
  if (auto* c = coron.get()) c->setActive(!c->activeSelf());
  updateCanPushTimeRemain();
}

bool AdPresentUI::IsShown() const { return object().activeInHierarchy(); }
bool AdPresentUI::IsInteractable() const { return button && button->interactable(); }
// Also false when the whole button is hidden, even if the label itself is switched on, so Update
// rests then too.
bool AdPresentUI::IsTimeLabelShown() const { return timeLabel && timeLabel->activeInHierarchy(); }
bool AdPresentUI::IsErrorMarkShown() const { return errorMark && errorMark->activeInHierarchy(); }
std::string AdPresentUI::TimeText() const { return timeText ? timeText->text() : std::string(); }

}  // namespace Common
