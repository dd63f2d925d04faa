/*
 * Keeps an off-screen target's size, flags and colour texture, and tells the GPU side by serial
 * number when the target goes away. Reading pixels back is left to RenderSystem, with this target
 * as the source.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/GpuResources.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// A weak pointer, so being active does not keep a target alive: once its last owner lets go,
// active() returns null.
std::weak_ptr<RenderTexture>& activeSlot() {
  static std::weak_ptr<RenderTexture> slot;
  return slot;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, bool depth)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)), depth_(depth),
      color_(std::shared_ptr<Texture>(new Texture(Texture::GpuOnly{}, width_, height_))), serial_(gpu::nextSerial()) {
  color_->setName("RenderTexture");
}

RenderTexture::~RenderTexture() { gpu::forget(gpu::Kind::RenderTarget, serial_); }

std::shared_ptr<RenderTexture> RenderTexture::active() { return activeSlot().lock(); }
void RenderTexture::setActive(std::shared_ptr<RenderTexture> target) { activeSlot() = target; }

std::optional<std::string> RenderTexture::readPixels(const RectInt& rect, Image& out) const {
  return RenderSystem::readPixels(rect, this, out);
}

}  // namespace engine
