#pragma once
// The saved document of the recommendations, JSON with the field names as declared:
// {"MorvelAppsUrgeInfoArray":[{"AppNo":2,"UrgeTime":0}]}.
#include <optional>
#include <string>
#include <vector>

#include "economy/promo/PlayerSaveDataStructureMorvelApp.h"

namespace Common {

struct PlayerSaveDataStructureMorvelAppArray {
  std::vector<PlayerSaveDataStructureMorvelApp> MorvelAppsUrgeInfoArray;

  std::string ToJsonText() const;
  // The document, or nothing with `error` saying what is wrong: not JSON, a missing or mistyped field,
  // a number outside what its field holds.
  static std::optional<PlayerSaveDataStructureMorvelAppArray> FromJsonText(const std::string& text,
                                                                           std::string& error);
};

}  // namespace Common
