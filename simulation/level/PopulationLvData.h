/*
 * Holds the level entries as they are saved, with their conversion to and from JSON text.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "simulation/level/PenguinLvData.h"

namespace HomeScene {

// The saved level table.
struct PopulationLvData {
  std::vector<PenguinLvData> penguinLvDatas;

  // {"penguinLvDatas":[{"penId":..,"lv":..,"penType":..},...]}
  std::string ToJsonText() const;
  // On failure returns nullopt and puts the reason in error.
  static std::optional<PopulationLvData> FromJsonText(const std::string& text, std::string& error);
};

}  // namespace HomeScene
