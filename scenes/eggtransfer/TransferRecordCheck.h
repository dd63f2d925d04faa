#pragma once
// Reads the transfer JSON of a pasted code. The text comes from outside the game, so it is read member by
// member, never trusted: a record that could break the colony refuses the whole code, and the few
// harmless slips (a relation to a penguin that did not come along, a long name) are mended quietly.
#include <optional>
#include <string>
#include <string_view>

#include "scenes/eggtransfer/TransferData.h"

namespace EggTransferScene {

class TransferRecordCheck {
 public:
  static constexpr std::size_t MaxPenguins = 1000;
  // The longer of the game's two name limits (6 in Japanese and Chinese, 10 in English).
  static constexpr std::size_t MaxNameChars = 10;
  // Ids stay far enough below the end of int that the colony can keep counting new ones.
  static constexpr int MaxId = 1'000'000'000;
  static constexpr int MinBodyScale = 5000;   // 0.5 in ten-thousandths
  static constexpr int MaxBodyScale = 20000;  // 2.0
  static constexpr int MinDurationMinutes = 1;

  // The colony of a transfer JSON text, checked and mended; nothing, with the reason, when refused.
  static std::optional<TransferData::PopulationData> Parse(std::string_view json, std::string& reason);
  // What is wrong with one record's genome, or nothing.
  static std::optional<std::string> CheckDna(const std::vector<int>& dnaIntList);
  // Control characters removed, then cut to MaxNameChars characters. The text is valid UTF-8.
  static std::string CleanName(std::string_view name);
};

}  // namespace EggTransferScene
