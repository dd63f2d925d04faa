#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

// The rectangle of an interface element inside its parent's rectangle. Sizes and positions are in the
// canvas's reference units. The anchored position is the transform's local position (x, y), so moving
// the transform moves the element; the transform's local rotation and scale turn and scale it about its
// pivot.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // Edge offsets: the lower left and upper right corners relative to their anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);

  // Convenience set-ups.
  void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);  // anchors (0,0)-(1,1)
  void anchorAt(Vec2 anchor, Vec2 position, Vec2 size);  // one anchor point, pivot at the anchor
  void setSize(Vec2 size);  // the size within the current parent (changes sizeDelta)

  // The rectangle in its own space (origin at the pivot) for a parent rectangle.
  Rect rectIn(const Rect& parentRect) const;
  // Where the element is within a parent placement.
  Placement placeIn(const Placement& parent) const;

  // The current placement on screen, worked out through the parents up to the canvas; false when the
  // element is not under a canvas.
  bool placement(Placement& out) const;
  Rect rect() const;  // the rectangle in its own space, or an empty one outside a canvas
};

// Where a child object is within its parent's placement: by its RectTransform, or, for an object without
// one, over the whole parent (a plain grouping object).
Placement placeChild(const Placement& parent, const SceneObject& child);

}  // namespace engine::ui
