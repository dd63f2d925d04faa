#pragma once
// The link between CPU-side resources (meshes, textures, render textures) and their copies on the GPU.
// Each resource has a serial; the GL device keeps its buffers by serial and frees them when told the
// resource is gone. Without a GL device these calls do nothing, so resources may die at any time.
#include <cstdint>

namespace engine::gpu {

enum class Kind { Mesh, Texture, RenderTarget };

std::uint64_t nextSerial();
void forget(Kind kind, std::uint64_t serial);

}  // namespace engine::gpu
