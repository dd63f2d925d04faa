/*
 * Shows our own pixels or a GL texture as one quad, or a plain rectangle when there is neither.
 * Each setter drops the other source, so populate() and textureSize() can choose by testing
 * pixels_ first.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/UiRenderer.h"

namespace engine::ui {

void RawImage::setPixels(std::shared_ptr<const Pixels> pixels) {
  pixels_ = std::move(pixels);
  glTexture_ = 0;
}

void RawImage::setGlTexture(unsigned textureId, int width, int height, bool premultiplied) {
  pixels_.reset();
  glTexture_ = textureId;
  glWidth_ = width;
  glHeight_ = height;
  glPremultiplied_ = premultiplied;
}

void RawImage::clearTexture() {
  pixels_.reset();
  glTexture_ = 0;
}

Vec2 RawImage::textureSize() const {
  if (pixels_) return {static_cast<float>(pixels_->width), static_cast<float>(pixels_->height)};
  return {static_cast<float>(glWidth_), static_cast<float>(glHeight_)};
}

void RawImage::populate(const DrawContext& ctx) {
  Color c = drawnColor(ctx.groupAlpha);
  if (c.a <= 0) return;
  const Rect& r = ctx.placement.rect;
  // From corner and size to two corners: (0.5, 0, 0.5, 1) becomes (0.5, 0, 1, 1), the right half.
  // For our pixels v is then flipped, giving (0.5, 1, 1, 0).
  Vec4 uv{uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w};
  if (pixels_) {
    // Our pixels are stored top row first.
    ctx.localQuad(ctx.renderer.pixels(pixels_), r, {uv.x, 1 - uv.y, uv.z, 1 - uv.w}, c);
  } else if (glTexture_) {
    ctx.localQuad({glTexture_, glPremultiplied_ ? TextureMode::Premultiplied : TextureMode::Straight}, r, uv, c);
  } else {
    ctx.localQuad(ctx.renderer.white(), r, {0, 0, 1, 1}, c);
  }
}

}  // namespace engine::ui
