#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Signal.h"

namespace engine::ui {

class RectTransform;

// A scroll view: its content moves under the viewport when dragged or scrolled with the wheel,
// vertically, horizontally or both. Elastic movement lets the content be pulled past its ends with
// growing resistance and springs it back on release; clamped movement stops at the ends. Released
// content glides on and slows down (inertia).
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's rectangle when unset
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 40;   // reference units per wheel step

  Vec2 velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  // 0 at the left/bottom end, 1 at the right/top end, per axis.
  Vec2 normalizedPosition();
  void setNormalizedPosition(Vec2 p);
  void stopMovement() { velocity_ = {0, 0}; }

  Signal<Vec2> onValueChanged;

  void onInitializePotentialDrag(const PointerEvent&) override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent&) override;
  void onScroll(const PointerEvent& e) override;

  void LateUpdate() override;

 private:
  RectTransform* viewRect();
  // The content's and the viewport's rectangles in the viewport's space.
  bool bounds(Rect& view, Rect& contentBounds);
  // How far the content must move to come back within its limits after moving by delta.
  Vec2 offsetFor(Vec2 delta);
  bool toViewLocal(Vec2 screen, Vec2& local);
  void setContentPosition(Vec2 p);

  bool dragging_ = false;
  Vec2 pointerStart_{0, 0}, contentStart_{0, 0};
  Vec2 velocity_{0, 0};
  Vec2 prevPosition_{0, 0};
  bool havePrev_ = false;
};

}  // namespace engine::ui
