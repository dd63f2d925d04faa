#pragma once
// An off-screen target a camera can draw into; its colour is a texture that materials can use.
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height, bool depth = true);
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;
  ~RenderTexture();
  static std::shared_ptr<RenderTexture> create(int width, int height, bool depth = true) {
    return std::make_shared<RenderTexture>(width, height, depth);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  bool hasDepth() const { return depth_; }
  const std::shared_ptr<Texture>& texture() const { return color_; }

  // The target that Texture::readPixels reads from; none means the screen.
  static std::shared_ptr<RenderTexture> active();
  static void setActive(std::shared_ptr<RenderTexture> target);

  // The pixels of a rectangle, RGBA; an error without GL or outside the texture.
  std::optional<std::string> readPixels(const RectInt& rect, Image& out) const;

  std::uint64_t serial() const { return serial_; }

 private:
  int width_, height_;
  bool depth_;
  std::shared_ptr<Texture> color_;
  std::uint64_t serial_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
