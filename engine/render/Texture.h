#pragma once
// A picture for materials and sprites: pixels in memory (an Image), copied to the GPU when first drawn
// after a change (apply()). A texture that belongs to a render texture has its pixels on the GPU only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  // Transparent black pixels; `channels` 3 (RGB) or 4 (RGBA).
  Texture(int width, int height, int channels = 4);
  explicit Texture(Image image);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  // A PNG from the asset folder by resource path ("Textures/Snow"); one shared texture per path.
  // Null, with an error line, when the file is missing or not a PNG.
  static std::shared_ptr<Texture> load(const std::string& resourcePath);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int width() const { return gpuOnly_ ? gpuWidth_ : image_.width(); }
  int height() const { return gpuOnly_ ? gpuHeight_ : image_.height(); }
  int channels() const { return image_.channels(); }

  // The pixels in memory (empty for a render texture's texture).
  const Image& image() const { return image_; }
  // Edit the pixels, then call apply().
  Image& editImage() { return image_; }
  Color pixel(int x, int y) const { return image_.pixel(x, y); }
  void setPixel(int x, int y, const Color& c) { image_.setPixel(x, y, c); }
  // Copies the pixels to the GPU before the next draw.
  void apply() { ++version_; }

  // Reads a rectangle of the active render target (RenderTexture::active(), else the last frame on the
  // screen) into this texture with its lower left corner at (destX, destY). Returns what went wrong:
  // no GL (headless), a rectangle outside the source, or one that does not fit.
  std::optional<std::string> readPixels(const RectInt& source, int destX, int destY);

  std::variant<std::vector<std::uint8_t>, std::string> encodeToPng() const;

  FilterMode filter() const { return filter_; }
  void setFilter(FilterMode f) { filter_ = f; ++version_; }
  WrapMode wrap() const { return wrap_; }
  void setWrap(WrapMode w) { wrap_ = w; ++version_; }

  // The GL texture name, uploading first if needed; 0 without a GL device. For drawing code of other
  // modules (the interface's raw images) that shares the renderer's context.
  unsigned glName();

  std::uint64_t serial() const { return serial_; }
  std::uint64_t version() const { return version_; }
  bool gpuOnly() const { return gpuOnly_; }

 private:
  friend class RenderTexture;
  struct GpuOnly {};
  Texture(GpuOnly, int width, int height);

  std::string name_ = "Texture";
  Image image_;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Clamp;
  bool gpuOnly_ = false;
  int gpuWidth_ = 0, gpuHeight_ = 0;  // size of a GPU-only texture (its image stays empty)
  std::uint64_t version_ = 1;
  std::uint64_t serial_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
