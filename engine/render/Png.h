#pragma once
// PNG files through libpng.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class Png {
 public:
  // PNG bytes of the image (RGB or RGBA as the image has), top row first as PNG wants it.
  static std::variant<std::vector<std::uint8_t>, std::string> encode(const Image& image);
  // An image with four channels, or what is wrong with the bytes.
  static std::variant<Image, std::string> decode(const std::vector<std::uint8_t>& bytes);
  static std::variant<Image, std::string> read(const std::filesystem::path& path);
  // Writes the file whole (through a temporary file, so a reader never sees half a picture).
  static std::optional<std::string> write(const std::filesystem::path& path, const Image& image);
};

}  // namespace engine
