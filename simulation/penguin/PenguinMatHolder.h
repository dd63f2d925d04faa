#pragma once
#include <vector>

#include "engine/render/Material.h"
#include "framework/scene/SingletonComponent.h"

namespace HomeScene {

// The base body materials, indexed by PenguinDnaSetting::ShaderType (0 Standard, 1 Toon01).
class PenguinMatHolder : public CommonMorvel::SingletonComponent<PenguinMatHolder> {
 public:
  std::vector<engine::MaterialPtr> mats;

  // The base material of that index; the first one, with an error line, for an index without one.
  engine::MaterialPtr GetMaterial(int index) const;
};

}  // namespace HomeScene
