#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// Straight-alpha RGBA pixels, rows from the top. Bump `version` after changing the pixels in place.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint64_t version = 0;
};

// A texture stretched over the element: pixels of our own, or a GL texture made elsewhere (a render
// texture), shown through the uv rectangle (x, y, width, height in texture space, y up).
class RawImage : public Graphic {
 public:
  Vec4 uvRect{0, 0, 1, 1};

  void setPixels(std::shared_ptr<const Pixels> pixels);
  // A texture owned by someone else; `premultiplied` says how its colours are stored. Rows from the
  // bottom, as GL renders them.
  void setGlTexture(unsigned textureId, int width, int height, bool premultiplied = true);
  void clearTexture();
  bool hasTexture() const { return pixels_ || glTexture_ != 0; }
  Vec2 textureSize() const;

  void populate(const DrawContext& ctx) override;

 private:
  std::shared_ptr<const Pixels> pixels_;
  unsigned glTexture_ = 0;
  int glWidth_ = 0, glHeight_ = 0;
  bool glPremultiplied_ = true;
};

}  // namespace engine::ui
