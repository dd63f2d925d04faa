/*
 * Registers canvases with the UiSystem while they are enabled and works out how many screen pixels
 * a reference unit takes. A canvas leaves the arithmetic to the scaler of its outermost canvas.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// Existing components are kept, so a second call on the same object changes only the sorting
// order.
Canvas& Canvas::setup(SceneObject& object, int sortingOrder) {
  object.getOrAddComponent<RectTransform>();
  auto& canvas = object.getOrAddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  object.getOrAddComponent<CanvasScaler>();
  object.getOrAddComponent<GraphicRaycaster>();
  return canvas;
}

bool Canvas::isRoot() const {
  for (auto* t = transform().parent(); t; t = t->parent())
    if (t->object().getComponent<Canvas>()) return false;
  return true;
}

float Canvas::scaleFactor() const {
  // The last canvas met on the way up wins, so a nested canvas ignores its own scaler.
  const Canvas* root = this;
  for (auto* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->object().getComponent<Canvas>()) root = c;
  Vec2 screen = UiSystem::of(object().world()).screenSize();
  if (auto* s = root->object().getComponent<CanvasScaler>()) return s->scaleFor(screen);
  return CanvasScaler::defaultScaleFor(screen);
}

void Canvas::OnEnable() { UiSystem::of(object().world()).addCanvas(*this); }
void Canvas::OnDisable() { UiSystem::of(object().world()).removeCanvas(*this); }

float CanvasScaler::scaleFor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  // Nine by sixteen (a hair wider than the reference) still matches the width, as it always has.
  const bool wider = screen.x * referenceResolution.y > 1.01f * screen.y * referenceResolution.x;
  // A 1920 x 1080 screen is wider than 750 x 1335, so the height decides: 1080 / 1335, about 0.81.
  // At 1080 x 1920 the width decides: 1080 / 750 = 1.44.
  return scaleWithScreenSize(screen, referenceResolution, matchHeightWhenWider && wider ? 1.0f : matchWidthOrHeight);
}

float CanvasScaler::scaleWithScreenSize(Vec2 screen, Vec2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  // Matching in log space keeps a blend of width and height fair for both.
  float lw = std::log2(screen.x / reference.x);
  float lh = std::log2(screen.y / reference.y);
  // With match 0.5, ratios of 2 and 0.5 have logs 1 and -1, which blend to 0 and give scale 1.
  return std::exp2(lw + (lh - lw) * match);
}

}  // namespace engine::ui
