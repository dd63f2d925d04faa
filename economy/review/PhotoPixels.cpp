#include "economy/review/PhotoPixels.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Common {

std::shared_ptr<const engine::ui::Pixels> PhotoPixels(const engine::Texture& tex) {
  const engine::Image rgba = tex.image().converted(4);
  auto pixels = std::make_shared<engine::ui::Pixels>();
  pixels->width = rgba.width();
  pixels->height = rgba.height();
  pixels->rgba.resize(rgba.bytes().size());
  const std::size_t stride = rgba.stride();
  for (int y = 0; y < rgba.height(); ++y)
    std::memcpy(&pixels->rgba[static_cast<std::size_t>(rgba.height() - 1 - y) * stride],
                &rgba.bytes()[static_cast<std::size_t>(y) * stride], stride);
  // A picture read from the screen carries no transparency worth keeping.
  for (std::size_t i = 3; i < pixels->rgba.size(); i += 4) pixels->rgba[i] = 255;
  // Every picture is new to the widgets that showed the last one.
  static std::uint64_t made = 0;
  pixels->version = ++made;
  return pixels;
}

}  // namespace Common
