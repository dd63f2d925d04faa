#pragma once
#include <optional>
#include <string>

#include "simulation/data/PenguinData.h"

namespace HomeScene {

// An authored record template (YAML asset with a `data` map). Only fields given in the file differ
// from a new record.
struct PenguinDataAsset {
  PenguinData data{0};

  // Nothing, with an error line naming the file, when the asset is missing or not such a template.
  static std::optional<PenguinDataAsset> Load(const std::string& resourcePath);
  static std::optional<PenguinDataAsset> Parse(const std::string& yamlText, const std::string& where);
};

}  // namespace HomeScene
