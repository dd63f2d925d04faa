/*
 * Holds pictures as pixels in memory, or as a bare size for textures that exist on the GPU only.
 * Each gets a serial number at construction, which the destructor passes to gpu::forget. Pixels
 * come from PNG files, from code or from a render target that is read back.
 */
#include "engine/render/Texture.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlDevice.h"

namespace engine {

Texture::Texture(int width, int height, int channels) : image_(width, height, channels), serial_(gpu::nextSerial()) {}

Texture::Texture(Image image) : image_(std::move(image)), serial_(gpu::nextSerial()) {}

Texture::Texture(GpuOnly, int width, int height)
    : gpuOnly_(true), gpuWidth_(width), gpuHeight_(height), serial_(gpu::nextSerial()) {}

Texture::~Texture() { gpu::forget(gpu::Kind::Texture, serial_); }

std::shared_ptr<Texture> Texture::load(const std::string& resourcePath) {
  // The cache shares ownership, so a loaded texture lives until the program ends. Failures are not
  // stored: a missing file is looked for, and logged, again on the next call.
  static std::map<std::string, std::shared_ptr<Texture>> cache;
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  auto file = Assets::find(resourcePath, {".png"});
  if (!file) {
    Log::error("texture not found: " + resourcePath);
    return nullptr;
  }
  auto read = Png::read(*file);
  if (auto* err = std::get_if<std::string>(&read)) {
    Log::error("texture unreadable: " + *err);
    return nullptr;
  }
  auto tex = std::make_shared<Texture>(std::get<Image>(std::move(read)));
  tex->setName(resourcePath);
  cache.emplace(resourcePath, tex);
  return tex;
}

std::optional<std::string> Texture::readPixels(const RectInt& source, int destX, int destY) {
  if (gpuOnly_) return std::string("cannot read pixels into a render texture's texture");
  if (destX < 0 || destY < 0 || destX + source.width > width() || destY + source.height > height())
    return "the rectangle " + std::to_string(source.width) + "x" + std::to_string(source.height) + " at (" +
           std::to_string(destX) + ", " + std::to_string(destY) + ") does not fit in the texture " +
           std::to_string(width()) + "x" + std::to_string(height());
  // The read goes into a separate image first, so a failure leaves this texture's pixels
  // untouched. The caller still has to call apply() for the GPU to get the change.
  Image pixels;
  auto active = RenderTexture::active();
  if (auto err = RenderSystem::readPixels(source, active.get(), pixels)) return err;
  image_.blit(pixels, destX, destY);
  return std::nullopt;
}

std::variant<std::vector<std::uint8_t>, std::string> Texture::encodeToPng() const {
  if (gpuOnly_) return std::string("a render texture's texture has no pixels in memory; read them first");
  return Png::encode(image_);
}

unsigned Texture::glName() {
  auto* d = gl::Device::current();
  return d ? d->texture(*this) : 0;
}

}  // namespace engine
