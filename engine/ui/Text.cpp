/*
 * Draws a label by laying out its string and turning the placed glyphs into textured quads.
 * Drawing and size queries both go through layoutFor(), which keeps one layout and rebuilds it
 * when an input recorded in its key changes. Inline pictures are looked up twice by the same path,
 * for their proportions during layout and for their pixels during drawing. A returned layout
 * reference names the member, so a later call with another rectangle or style overwrites what it
 * shows.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

Text::Text() : font(Font::defaultFont()) { color = {0.196f, 0.196f, 0.196f, 1}; }

Sprite Text::picture(const std::string& name, int index) const {
  std::string path = pictureFolder;
  path.append("/").append(name);
  if (index != 0) path.append("_").append(std::to_string(index));
  return Sprite::load(path);
}

const TextLayout& Text::layoutFor(const Rect& rect) {
  // The key must hold every value passed to layoutText() below. A new style field that is missing
  // here would leave the old layout in use after a change.
  Key k{text_, font.get(), fontSize, color, alignment, wrap, richText, lineSpacing, verticalOverflow, rect, pictureFolder};
  if (key_ && *key_ == k) return layout_;
  TextStyle style;
  style.font = font.get();
  style.size = fontSize;
  style.color = color;
  style.alignment = alignment;
  style.wrap = wrap;
  style.rich = richText;
  style.lineSpacing = lineSpacing;
  style.verticalOverflow = verticalOverflow;
  style.pictureSize = [this](const std::string& name, int index) { return picture(name, index).size(); };
  layout_ = layoutText(text_, style, rect);
  key_ = std::move(k);
  return layout_;
}

const TextLayout& Text::layout() {
  Placement p;
  if (UiSystem::of(object().world()).placementOf(object(), p)) return layoutFor(p.rect);
  // Outside a canvas: its own size, if it has one.
  auto* rt = object().getComponent<RectTransform>();
  return layoutFor(rt ? Rect{0, 0, rt->sizeDelta.x, rt->sizeDelta.y} : Rect{});
}

Vec2 Text::preferredSize() {
  const auto& l = layout();
  return {l.preferredWidth, l.preferredHeight};
}

void Text::populate(const DrawContext& ctx) {
  const Rect& rect = ctx.placement.rect;
  const TextLayout& l = layoutFor(rect);
  const float dx = -decoration.scrollX;
  Color base = drawnColor(ctx.groupAlpha);
  // A base alpha of zero or less skips the whole label, caret and underline included.
  if (base.a <= 0) return;
  std::optional<Rect> clip;
  if (clipToRect) clip = ctx.placement.screenBounds();

  Vec2 scale = ctx.pixelScale();
  const Mat4& m = ctx.placement.toScreen;
  // Axis-aligned text is snapped to whole pixels so that glyphs stay crisp.
  bool upright = std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f && m[0][0] > 0 && m[1][1] > 0;
  for (const auto& g : l.glyphs) {
    Color c = g.color * tint();
    c.a *= ctx.groupAlpha;
    if (g.picture) {
      Sprite pic = picture(g.pictureName, g.pictureIndex);
      // The layout has already reserved the picture's advance, so a picture that cannot be loaded
      // leaves a gap and the text after it does not move.
      if (!pic.valid()) continue;
      Rect box{g.x + dx, g.baseline - g.drop, g.width, g.height};
      Color white{1, 1, 1, c.a};
      // Raster rows start at the top while y grows upwards, so v runs from 1 at the lower edge to
      // 0 at the upper one. White keeps the picture's own colours and passes on only the alpha.
      ctx.localQuad(ctx.renderer.picture(*pic.document(), scale * Vec2(box.width, box.height)), box, {0, 1, 1, 0},
                    white, clip);
      continue;
    }
    if (!g.face || g.cp == U' ' || g.cp == U'\u3000' || g.cp == U'\t') continue;
    // Glyphs are rasterised at their size on screen: size 36 at a scale of 1.5 asks for 54 pixels.
    int px = static_cast<int>(std::lround(g.size * scale.y));
    if (px <= 0) continue;
    const AtlasGlyph* ag = ctx.renderer.glyph(*g.face, g.index, px);
    if (!ag || ag->width == 0) continue;
    Vec4 uv{ag->u0, ag->v1, ag->u1, ag->v0};
    if (upright) {
      Vec2 pen = ctx.placement.toScreenPoint({g.x + dx, g.baseline});
      // The pen is rounded and the bitmap's whole-number offsets are added afterwards, so texels
      // fall on pixels: a pen at 10.4 with left 1 and width 8 covers 11 to 19.
      float x0 = std::round(pen.x) + static_cast<float>(ag->left);
      float y1 = std::round(pen.y) + static_cast<float>(ag->top);
      Vec2 corners[4] = {{x0, y1 - ag->height}, {x0 + ag->width, y1 - ag->height}, {x0 + ag->width, y1}, {x0, y1}};
      ctx.quad(ag->texture, corners, uv, c, clip);
    } else {
      // The bitmap is measured in pixels but localQuad() gets a box in element units, hence the
      // division by the scale. A scale of zero gives an empty box instead of an infinite one.
      float sx = scale.x > 0 ? 1.0f / scale.x : 0, sy = scale.y > 0 ? 1.0f / scale.y : 0;
      Rect box{g.x + dx + ag->left * sx, g.baseline + (ag->top - ag->height) * sy, ag->width * sx, ag->height * sy};
      ctx.localQuad(ag->texture, box, uv, c, clip);
    }
  }
  if (decoration.caret) {
    float x = l.caretX(*decoration.caret) + dx;
    int line = l.lineOf(*decoration.caret);
    if (line < static_cast<int>(l.lines.size())) {
      const auto& ln = l.lines[line];
      // The caret is at least two pixels wide: at scale 0.5 and font size 36 that is 4 units, more
      // than the 2.16 from the font size.
      float w = std::max(2.0f / std::max(scale.x, 0.01f), fontSize * 0.06f);
      Color cc = decoration.caretColor;
      cc.a *= ctx.groupAlpha;
      ctx.localQuad(ctx.renderer.white(), {x, ln.baseline + ln.descent, w, ln.ascent - ln.descent}, {0, 0, 1, 1}, cc, clip);
    }
  }
  if (decoration.underlineEnd > decoration.underlineBegin) {
    float x0 = l.caretX(decoration.underlineBegin) + dx, x1 = l.caretX(decoration.underlineEnd) + dx;
    int line = l.lineOf(decoration.underlineBegin);
    if (line < static_cast<int>(l.lines.size()) && x1 > x0) {
      const auto& ln = l.lines[line];
      float th = std::max(1.5f / std::max(scale.y, 0.01f), fontSize * 0.05f);
      // The descent is negative, so half of it puts the line's lower edge below the baseline.
      ctx.localQuad(ctx.renderer.white(), {x0, ln.baseline + ln.descent * 0.5f, x1 - x0, th}, {0, 0, 1, 1}, base, clip);
    }
  }
}

}  // namespace engine::ui
