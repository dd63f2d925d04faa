#pragma once
// A picture cut from a texture for sprite renderers: the rectangle in pixels, the pivot as a fraction of
// it (0.5, 0.5 = centre) and how many pixels make one world unit.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  TexturePtr texture;
  RectInt rect;  // empty: the whole texture
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;

  static std::shared_ptr<Sprite> create(TexturePtr texture, float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit;
    s->pivot = pivot;
    return s;
  }
  RectInt pixelRect() const {
    if (rect.width > 0 && rect.height > 0) return rect;
    return texture ? RectInt{0, 0, texture->width(), texture->height()} : RectInt{};
  }
  // Size in world units.
  Vec2 size() const {
    RectInt r = pixelRect();
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return {static_cast<float>(r.width) / ppu, static_cast<float>(r.height) / ppu};
  }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
