/*
 * Works out the colour a graphic is drawn in and passes its quads to the renderer. localQuad turns
 * a rectangle into screen corners and goes through quad, which settles the clip.
 */
#include "engine/ui/Graphic.h"

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

namespace engine::ui {

Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

RectTransform& Graphic::rectTransform() { return object().getOrAddComponent<RectTransform>(); }

Color Graphic::drawnColor(float groupAlpha) const {
  Color c = color * tint_;
  // Groups fade alpha only: 0.8 under a group alpha of 0.5 becomes 0.4.
  c.a *= groupAlpha;
  return c;
}

Vec2 DrawContext::pixelScale() const {
  const Mat4& m = placement.toScreen;
  // Column lengths are unaffected by rotation in the screen plane: doubled and turned by 90
  // degrees, the x axis is (0, 2), still 2.
  return {glm::length(Vec2(m[0][0], m[0][1])), glm::length(Vec2(m[1][0], m[1][1]))};
}

void DrawContext::quad(TextureHandle texture, const Vec2 corners[4], Vec4 uv, const Color& color,
                       const std::optional<Rect>& extraClip) const {
  std::optional<Rect> c = clip;
  // Clips that do not overlap give an empty rectangle, which differs from having no clip.
  if (extraClip) c = c ? c->intersect(*extraClip) : *extraClip;
  renderer.addQuad(texture, corners, uv, color, c);
}

void DrawContext::localQuad(TextureHandle texture, const Rect& r, Vec4 uv, const Color& color,
                            const std::optional<Rect>& extraClip) const {
  Vec2 c[4] = {placement.toScreenPoint({r.x, r.y}), placement.toScreenPoint({r.xMax(), r.y}),
               placement.toScreenPoint({r.xMax(), r.yMax()}), placement.toScreenPoint({r.x, r.yMax()})};
  quad(texture, c, uv, color, extraClip);
}

}  // namespace engine::ui
