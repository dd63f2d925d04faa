/*
 * Draws at most one quad per image: populate asks drawnRect for the area, then the renderer for a
 * texture of the pixel size that area covers.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

namespace engine::ui {

void Image::setNativeSize() {
  if (sprite.valid()) rectTransform().setSize(sprite.size());
}

Rect Image::drawnRect(const Rect& r) const {
  if (!preserveAspect || !sprite.valid() || r.empty()) return r;
  Vec2 s = sprite.size();
  // The smaller ratio makes both sides fit: a 200 x 100 picture in a 100 x 100 rectangle gets
  // scale 0.5, so it covers 100 x 50, starting 25 up.
  float scale = std::min(r.width / s.x, r.height / s.y);
  float w = s.x * scale, h = s.y * scale;
  return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

void Image::populate(const DrawContext& ctx) {
  Color c = drawnColor(ctx.groupAlpha);
  if (c.a <= 0) return;
  Rect r = drawnRect(ctx.placement.rect);
  if (r.empty()) return;
  if (sprite.name().empty()) {
    ctx.localQuad(ctx.renderer.white(), r, {0, 0, 1, 1}, c);
    return;
  }
  if (!sprite.valid()) return;
  Vec2 px = ctx.pixelScale() * Vec2(r.width, r.height);
  TextureHandle tex = ctx.renderer.picture(*sprite.document(), px);
  // Rasters are stored top row first.
  ctx.localQuad(tex, r, {0, 1, 1, 0}, c);
}

}  // namespace engine::ui
