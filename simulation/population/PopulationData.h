#pragma once
#include <optional>
#include <string>
#include <vector>

#include "simulation/data/PenguinData.h"

namespace HomeScene {

// The saved colony: one record per living penguin or ghost waiting to be reborn, in list order.
struct PopulationData {
  std::vector<PenguinData> PenguinDatas;

  // {"PenguinDatas":[...]}, members in declaration order.
  std::string ToJsonText() const;
  // Nothing, with the reason in `error`, when the text is not such an object.
  static std::optional<PopulationData> FromJsonText(const std::string& text, std::string& error);
};

}  // namespace HomeScene
