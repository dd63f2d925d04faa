#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// A surface of interface elements drawn over the world. Canvases are drawn by sorting order (higher on
// top; equal orders in the order the canvases were made); everything below a canvas's object belongs
// to it. A canvas inside another one belongs to the outer one unless it overrides the sorting.
// A disabled canvas shows nothing and takes no touches, though its objects stay active.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;  // for a canvas inside another one

  // Sets up an object as a screen canvas: RectTransform, Canvas, CanvasScaler (750 x 1335, matching the
  // width) and GraphicRaycaster.
  static Canvas& setup(SceneObject& object, int sortingOrder);

  bool isRoot() const;  // no canvas above it
  float scaleFactor() const;  // screen pixels per reference unit

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
