/*
 * Shows an item at full alpha or fades it in over 50 frames, through the renderer's property
 * block. Show prepares the item and starts Run on it; the flag belongs to the caller and must
 * outlive the routine, which holds it by reference.
 */
#include "simulation/field/FadeAppear.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace HomeScene {

void FadeAppear::Show(engine::Component& item, engine::Ref<engine::MeshRenderer> renderer,
                      engine::RoutineHandle& fadeRoutine, bool& isFadeAppearing, bool isFadeAppear) {
  if (fadeRoutine) fadeRoutine.stop();
  // Cleared by hand, since a stopped Run never reaches its own last line.
  isFadeAppearing = false;
  item.object().setActive(true);
  // Asked after setActive, because an inactive parent can still keep the item hidden.
  if (!isFadeAppear || !item.object().activeInHierarchy()) {
    SetAlpha(renderer.get(), 1.0f);
    return;
  }
  SetAlpha(renderer.get(), 0.0f);
  fadeRoutine = item.startRoutine(Run(renderer, isFadeAppearing));
}

void FadeAppear::SetAlpha(engine::MeshRenderer* renderer, float alpha) {
  if (renderer) renderer->propertyBlock().setFloat(engine::prop::alpha(), alpha);
}

float FadeAppear::Alpha(const engine::MeshRenderer* renderer) {
  if (!renderer) return 1.0f;
  if (auto a = renderer->propertyBlock().getFloat(engine::prop::alpha())) return *a;
  return 1.0f;
}

engine::Routine FadeAppear::Run(engine::Ref<engine::MeshRenderer> renderer, bool& isFadeAppearing) {
  isFadeAppearing = true;
  // Counted in whole steps so that float rounding cannot add a 51st frame.
  constexpr int steps = 50;
  for (int i = 1; i < steps; ++i) {
    co_await engine::nextFrame();
    // Runs from 0.02 to 0.98; the fiftieth frame then sets exactly 1.
    SetAlpha(renderer.get(), static_cast<float>(i) * AlphaStepPerFrame);
  }
  co_await engine::nextFrame();
  SetAlpha(renderer.get(), 1.0f);
  isFadeAppearing = false;
}

}  // namespace HomeScene
