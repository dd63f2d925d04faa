#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// How a root canvas's reference units map to screen pixels. A canvas without one scales as the default
// here: 750 x 1335 reference, matching the width. A screen wider than the reference's shape (a landscape
// desktop window) matches the height instead, so that the whole reference canvas stays on the screen.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{750, 1335};
  float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height
  bool matchHeightWhenWider = true;
  float referencePixelsPerUnit = 100;
  float scaleFactor = 1;  // for ConstantPixelSize

  float scaleFor(Vec2 screen) const;
  static float scaleWithScreenSize(Vec2 screen, Vec2 reference, float match);
  static float defaultScaleFor(Vec2 screen) { return CanvasScaler().scaleFor(screen); }
};

}  // namespace engine::ui
