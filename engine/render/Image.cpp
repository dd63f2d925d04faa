/*
 * Stores and edits pixels in one tightly packed byte array, where pixel (x, y) starts at (y *
 * width + x) * channels. Single pixel access checks bounds and converts between float colours and
 * bytes, and fill() goes through it. blit() instead copies whole row spans, after matching the
 * channel count and clipping.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Clamps before rounding, so out of range colours saturate instead of wrapping: 0.5 becomes 128,
// 1.7 becomes 255.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// Negative sizes become 0 and a channel count other than 3 becomes 4. The byte count uses these
// corrected members, which are declared before bytes_ and so initialised first.
Image::Image(int width, int height, int channels)
    : width_(std::max(0, width)), height_(std::max(0, height)), channels_(channels == 3 ? 3 : 4),
      bytes_(static_cast<std::size_t>(width_) * height_ * channels_, 0) {}

Color Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const std::uint8_t* p = bytes_.data() + (static_cast<std::size_t>(y) * width_ + x) * channels_;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, channels_ == 4 ? p[3] / 255.0f : 1.0f};
}

void Image::setPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = bytes_.data() + (static_cast<std::size_t>(y) * width_ + x) * channels_;
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  if (channels_ == 4) p[3] = toByte(c.a);
}

void Image::fill(const Color& c) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) setPixel(x, y, c);
}

void Image::blit(const Image& src, int x, int y) {
  if (src.channels() != channels_) {
    // The converted copy has this image's channel count, so the call recurses only once.
    blit(src.converted(channels_), x, y);
    return;
  }
  // Clips to the overlap of both images. With x = -2 and a source 5 wide, columns 0 to 2 are
  // written here and read from source column 2 on.
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width_, x + src.width()), y1 = std::min(height_, y + src.height());
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row) {
    const std::uint8_t* in = src.bytes_.data() + (static_cast<std::size_t>(row - y) * src.width_ + (x0 - x)) * channels_;
    std::uint8_t* out = bytes_.data() + (static_cast<std::size_t>(row) * width_ + x0) * channels_;
    std::memcpy(out, in, static_cast<std::size_t>(x1 - x0) * channels_);
  }
}

Image Image::converted(int channels) const {
  Image out(width_, height_, channels);
  // Compares with the count the constructor settled on, not the argument: asking for 1 channel
  // yields 4. Going from 3 to 4 makes every pixel opaque; going from 4 to 3 drops alpha.
  if (out.channels_ == channels_) {
    out.bytes_ = bytes_;
    return out;
  }
  const std::size_t n = static_cast<std::size_t>(width_) * height_;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* p = bytes_.data() + i * channels_;
    std::uint8_t* q = out.bytes_.data() + i * out.channels_;
    q[0] = p[0];
    q[1] = p[1];
    q[2] = p[2];
    if (out.channels_ == 4) q[3] = 255;
  }
  return out;
}

}  // namespace engine
