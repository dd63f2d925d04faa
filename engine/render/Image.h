#pragma once
// Pixels in memory: 8 bits per channel, RGB or RGBA, rows stored from the bottom row up (row 0 is the
// lowest on screen), the way the GL reads and writes them.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const RectInt&, const RectInt&) = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, int channels);

  int width() const { return width_; }
  int height() const { return height_; }
  int channels() const { return channels_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::size_t stride() const { return static_cast<std::size_t>(width_) * channels_; }

  // x from the left, y from the bottom; outside the image reads transparent black and writes nothing.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, const Color& c);
  void fill(const Color& c);
  // Copies `src` into this image with its lower left corner at (x, y); parts outside are dropped.
  void blit(const Image& src, int x, int y);
  // The same pixels with three or four channels.
  Image converted(int channels) const;

 private:
  int width_ = 0, height_ = 0, channels_ = 4;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
