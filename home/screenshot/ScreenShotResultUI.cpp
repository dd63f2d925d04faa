/*
 * Builds the picture view from its layout, shows a camera picture in it and reports when the
 * player leaves. Create finds the widgets and Init hides the view and connects the back button, so
 * both come before the first picture. SetSSRawImageWithAnimation then fills and shows the view and
 * hands the timing to the corDisplay routine, and onBack closes it again.
 */
#include "home/screenshot/ScreenShotResultUI.h"

#include <string>
#include <utility>
#include <variant>

#include "economy/review/PhotoPixels.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/RawImage.h"
#include "framework/sound/SoundManager.h"

namespace HomeScene {

ScreenShotResultUI* ScreenShotResultUI::Create() {
  auto loaded = engine::ui::LayoutFile::load(LayoutName);
  if (auto* err = std::get_if<std::string>(&loaded)) {
    engine::Log::error(*err);
    return nullptr;
  }
  engine::SceneObject& root = std::get<engine::ui::LayoutFile>(loaded).build(nullptr);
  auto& ui = root.addComponent<ScreenShotResultUI>();
  ui.contents = engine::ui::findByName(root, "Contents");
  ui.imageContents = engine::ui::findByName(root, "ImageContents");
  // The layout gives the picture's place; the picture itself is the camera's, not a file.
  if (auto* picture = engine::ui::findByName(root, "SSRawImage")) {
    auto& raw = picture->addComponent<engine::ui::RawImage>();
    raw.raycastTarget = false;
    ui.ssRawImage = &raw;
  }
  // A widget the layout lacks leaves its reference empty, which is why the methods below test each
  // one before use.
  if (auto* b = engine::ui::findByName(root, BackButtonName)) ui.backButton = b->getComponent<engine::ui::Button>();
  return &ui;
}

// Call it once: each call adds another click handler, and one press would then run onBack several
// times.
void ScreenShotResultUI::Init() {
  SetActive(false);
  engine::Ref<ScreenShotResultUI> self(this);
  if (auto* b = backButton.get()) {
    b->onClick.add([self] {
      if (self) self->onBack();
    });
  }
}

void ScreenShotResultUI::SetActive(bool isActive) { object().setActive(isActive); }

void ScreenShotResultUI::SetActiveContents(bool isActive) {
  if (auto* c = contents.get()) c->setActive(isActive);
}

bool ScreenShotResultUI::IsShown() const { return object().activeInHierarchy(); }

// A null texture clears the old picture, but the view is shown all the same.
void ScreenShotResultUI::SetSSRawImage(const engine::TexturePtr& tex) {
  if (auto* raw = ssRawImage.get()) {
    if (tex) raw->setPixels(Common::PhotoPixels(*tex));
    else raw->clearTexture();
  }
  SetActive(true);
}

void ScreenShotResultUI::SetSSRawImageWithAnimation(const engine::TexturePtr& tex, std::function<void()> cb) {
  SetSSRawImage(tex);
  SetActiveContents(true);
  // Ends a run still waiting from an earlier picture, which would otherwise bring the back button
  // up too soon and call its own callback.
  display.stop();
  display = startRoutine(corDisplay(std::move(cb)));
}

engine::Routine ScreenShotResultUI::corDisplay(std::function<void()> cb) {
  if (auto* b = backButton.get()) b->object().setActive(false);
  co_await engine::nextFrame();
  if (auto* group = imageContents.get()) {
    group->transform().setLocalScale({ScaleFrom, ScaleFrom, 1});
    engine::tween::scaleTo(*group, engine::Vec3{1, 1, 1},
                           {.time = ScaleSeconds, .ease = engine::tween::Ease::EaseOutSine});
  }
  // The tween is not awaited, so the 3 s include its 0.42 s: the button comes about 2.58 s after
  // the picture has reached full size.
  co_await engine::seconds(BackButtonDelay);
  if (auto* b = backButton.get()) b->object().setActive(true);
  if (cb) cb();
}

void ScreenShotResultUI::onBack() {
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonCancel);
  // Hidden before the callback, so cbBack finds the view closed and may open it again.
  SetActive(false);
  if (cbBack) cbBack();
}

}  // namespace HomeScene
