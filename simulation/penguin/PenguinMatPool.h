#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace HomeScene {

// One shared material per distinct shader and colour: the first penguin of a colour defines the
// material every later penguin of that shader and colour uses.
class PenguinMatPool : public engine::Component {
 public:
  std::unordered_map<std::string, engine::MaterialPtr> matDict;

  // The material stored under m's key, else m itself, stored under it.
  engine::MaterialPtr Shared(const engine::MaterialPtr& m);
  // The shader name, then the red, green and blue of the colour as decimal text, joined by "_".
  static std::string KeyOf(const engine::Material& m);
};

}  // namespace HomeScene
