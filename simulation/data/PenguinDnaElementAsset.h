#pragma once
#include <optional>
#include <string>

#include "simulation/data/PenguinDnaElement.h"

namespace HomeScene {

// An authored genome preset (YAML asset with a `dnaElement` map holding all eleven fields; colours as
// [r, g, b, a] from 0 to 1, enumerations by member name).
struct PenguinDnaElementAsset {
  PenguinDnaElement dnaElement;

  // Nothing, with an error line naming the file and the field, when the asset is missing or incomplete.
  static std::optional<PenguinDnaElementAsset> Load(const std::string& resourcePath);
  static std::optional<PenguinDnaElementAsset> Parse(const std::string& yamlText, const std::string& where);
};

}  // namespace HomeScene
