/*
 * Turns a shader type into the name presets are matched against, or "Unknown".
 */
#include "simulation/data/PenguinDnaSetting.h"

namespace HomeScene {

const char* PenguinDnaSetting::Name(ShaderType type) {
  switch (type) {
    case ShaderType::Standard: return "Standard";
    case ShaderType::Toon01: return "Toon01";
  }
  return "Unknown";
}

}  // namespace HomeScene
