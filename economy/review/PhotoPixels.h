#pragma once
// A camera picture made ready for the interface: the texture's rows (from the bottom, as GL reads them)
// turned into straight RGBA rows from the top, as a RawImage wants them.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace Common {

std::shared_ptr<const engine::ui::Pixels> PhotoPixels(const engine::Texture& tex);

}  // namespace Common
