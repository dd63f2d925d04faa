#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawContext.h"

namespace engine::ui {

class RectTransform;

// Something an interface element draws. The drawn colour is color x tint (set by a button's states) x
// the alpha of the canvas groups above. Elements that take part in hit testing (raycastTarget) stop
// touches from reaching what lies below them.
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // The element's RectTransform, added (centred, 100 x 100) if the object has none yet.
  RectTransform& rectTransform();
  const Color& tint() const { return tint_; }
  void setTint(const Color& c) { tint_ = c; }
  Color drawnColor(float groupAlpha) const;

  // Adds the quads of this graphic; called only when a window draws.
  virtual void populate(const DrawContext&) {}
  // Whether a point of the element's own space counts as on it (its rectangle by default).
  virtual bool hitLocal(Vec2 local, const Rect& rect) const { return rect.contains(local); }


 private:
  Color tint_{1, 1, 1, 1};
};

Color operator*(const Color& a, const Color& b);

}  // namespace engine::ui
