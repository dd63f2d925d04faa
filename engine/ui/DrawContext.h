#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

class UiRenderer;

// How the renderer reads a texture: premultiplied RGBA, straight RGBA, or coverage (one channel used
// as alpha, for glyphs).
enum class TextureMode { Premultiplied, Straight, Coverage };

struct TextureHandle {
  unsigned id = 0;
  TextureMode mode = TextureMode::Premultiplied;
  friend bool operator==(const TextureHandle&, const TextureHandle&) = default;
};

// What a graphic needs to add its quads: where its element is, the alpha of the groups above it, the
// clip of the masks above it, and the renderer's textures.
struct DrawContext {
  UiRenderer& renderer;
  const Placement& placement;
  float groupAlpha = 1;
  std::optional<Rect> clip;  // screen pixels

  // Screen pixels per unit of the element's own space, along its x and y axes.
  Vec2 pixelScale() const;
  // A quad with corners lower left, lower right, upper right, upper left (screen pixels) and the
  // texture coordinates of the lower left and upper right corners; `color` is straight RGBA.
  void quad(TextureHandle texture, const Vec2 corners[4], Vec4 uv, const Color& color,
            const std::optional<Rect>& extraClip = std::nullopt) const;
  // A quad over a rectangle of the element's own space.
  void localQuad(TextureHandle texture, const Rect& local, Vec4 uv, const Color& color,
                 const std::optional<Rect>& extraClip = std::nullopt) const;
};

}  // namespace engine::ui
