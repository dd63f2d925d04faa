#pragma once
#include <cstdint>

namespace Common {

// When the player was last urged to one of our other apps: its number and the Unix time (0 = never).
struct PlayerSaveDataStructureMorvelApp {
  std::uint16_t AppNo = 0;
  std::uint32_t UrgeTime = 0;

  friend bool operator==(const PlayerSaveDataStructureMorvelApp&, const PlayerSaveDataStructureMorvelApp&) = default;
};

}  // namespace Common
