#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RectTransform.h"

namespace CommonMorvel {

// Fits an interface panel to the screen's safe area when it is created: its anchors cover exactly the
// part of the screen clear of notches and rounded corners (on the desktop, the whole window).
class SafeAreaFixer : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> targetRectTran;
  engine::Vec2 screenSize{0, 0};
  engine::ui::Rect safeAreaRect;

  void Awake() override;
  // The anchors for a safe area on a screen.
  static void Fix(engine::ui::RectTransform& target, engine::Vec2 screen, const engine::ui::Rect& safeArea);
};

}  // namespace CommonMorvel
