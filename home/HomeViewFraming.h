#pragma once
// Keeps the whole snow field inside the window's width at the home view, whatever the window's shape: a
// narrow window widens the camera's view (a wide one keeps the usual 40 degrees, where the field already
// fits). The zoomed views share the same lens, so moving between them never changes it.
#include "engine/core/Component.h"

namespace HomeScene {

class HomeViewFraming : public engine::Component {
 public:
  static constexpr float BaseFieldOfView = 40;  // vertical, degrees
  // The field's radius with its rim and a margin on each side of the window.
  static constexpr float FramedRadius = 19.0f * 1.08f;

  // The vertical field of view that shows the field whole from the home view in a window of this aspect
  // (width / height).
  static float FieldOfViewFor(float aspect);

  void LateUpdate() override;

 private:
  float aspect_ = -1;
};

}  // namespace HomeScene
