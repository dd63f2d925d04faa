/*
 * Turns a hidden type into the name presets are matched against, or "Unknown" otherwise.
 */
#include "simulation/data/PenguinHiddenType.h"

namespace HomeScene {

const char* PenguinHiddenTypeName(PenguinHiddenType type) {
  switch (type) {
    case PenguinHiddenType::Normal: return "Normal";
    case PenguinHiddenType::First: return "First";
  }
  return "Unknown";
}

}  // namespace HomeScene
