/*
 * Bounds-checks an index into the material list and treats an empty slot like an index out of
 * range.
 */
#include "simulation/penguin/PenguinMatHolder.h"

#include "engine/core/Log.h"

namespace HomeScene {

engine::MaterialPtr PenguinMatHolder::GetMaterial(int index) const {
  if (index >= 0 && index < static_cast<int>(mats.size()) && mats[static_cast<std::size_t>(index)])
    return mats[static_cast<std::size_t>(index)];
  engine::Log::error("ペンギンのマテリアルがありません：" + std::to_string(index));
  // With an empty list, a new white material is made on each such call.
  return mats.empty() ? engine::Material::create(engine::ShaderKind::Standard, {1, 1, 1, 1}, "PenguinFallback")
                      : mats.front();
}

}  // namespace HomeScene
