/*
 * Draws one black image over the screen and moves its alpha between clear and opaque. Instance()
 * builds the canvas, the image and the component together and keeps a Ref to the component. Open
 * and Close go through fade(), which replaces the running routine with a new corFade. The colour
 * lives in setColor; apply() copies it to the image and tells onColorChanged, so every write to
 * setColor needs an apply() after it.
 */
#include "framework/scene/FadeManager.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace CommonMorvel {

namespace {
engine::Ref<FadeManager>& fadeSlot() {
  static engine::Ref<FadeManager> fade;
  return fade;
}
constexpr double kTick = 1.0 / 60.0;
}  // namespace

FadeManager& FadeManager::Instance() {
  FadeManager* f = fadeSlot().get();
  // A component or object that is already destroyed counts as none, and a new canvas is built.
  if (f && !f->destroyed() && !f->object().destroyed()) return *f;
  auto& o = engine::SceneObject::create("FadeCanvas");
  o.keepAcrossScenes();
  // An overlay canvas above all others, scaled with the screen from 750 x 1335 matching the width.
  engine::ui::Canvas::setup(o, SortingOrder);
  auto& scaler = *o.getComponent<engine::ui::CanvasScaler>();
  scaler.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {750, 1335};
  scaler.matchWidthOrHeight = 0;
  scaler.referencePixelsPerUnit = 100;
  o.getComponent<engine::ui::GraphicRaycaster>()->ignoreReversedGraphics = true;
  // The black image over the whole canvas; it never blocks touches.
  auto& front = engine::SceneObject::create("FadeFrontImage", &o.transform());
  front.addComponent<engine::ui::RectTransform>().stretch();
  auto& img = front.addComponent<engine::ui::Image>();
  img.color = {0, 0, 0, 1};
  img.raycastTarget = false;
  auto& made = o.addComponent<FadeManager>();
  made.image = engine::Ref<engine::ui::Image>(&img);
  made.apply();
  fadeSlot() = engine::Ref<FadeManager>(&made);
  return made;
}

bool FadeManager::HasInstance() { return fadeSlot().get() != nullptr; }

void FadeManager::SetAlpha(float alpha) {
  setColor.a = alpha;
  apply();
}

void FadeManager::apply() {
  if (engine::ui::Image* img = image.get()) img->color = setColor;
  if (onColorChanged) onColorChanged(setColor);
}

void FadeManager::Open(std::function<void()> cb, float dur) { fade(0, std::move(cb), dur); }
void FadeManager::Close(std::function<void()> cb, float dur) { fade(1, std::move(cb), dur); }

void FadeManager::fade(float end, std::function<void()> cb, float dur) {
  // Two fades running at once would both add their steps to setColor.a.
  routine.stop();
  routine = startRoutine(corFade(end, std::move(cb), dur));
}

engine::Routine FadeManager::corFade(float end, std::function<void()> cb, float dur) {
  const float ticks = dur * 60.0f;
  // The alpha change per tick: from 1 to 0 over 0.3 s it is -1 / 18, about -0.056. Without a
  // positive duration it is the whole distance.
  const float step = ticks > 0 ? (end - setColor.a) / ticks : end - setColor.a;
  bool done = false;
  while (!done) {
    // Tested before the step, so the last pass still adds one; the exact end is set after the
    // loop.
    if (end == 0 ? setColor.a <= 0 : setColor.a >= 1) done = true;
    setColor.a += step;
    apply();
    co_await engine::seconds(kTick);
  }
  setColor.a = end;
  apply();
  if (cb) cb();
}

}  // namespace CommonMorvel
