#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "simulation/data/PenguinDnaElement.h"

namespace HomeScene {

// The saved record of one penguin. The colony, the penguin object and a ghost share one record object
// (std::shared_ptr), so a change made through one is seen by the others and by the next save.
struct PenguinData {
  int Id = 0;
  std::string Name;
  std::vector<float> DnaFloatList = std::vector<float>(PenguinDnaElement::Num, 0.0f);
  std::string CreatedTimeStr;
  std::string MealGetTimeStr;
  int LikePenId = -1;
  int HatePenId = -1;
  bool IsMale = true;
  int PartnerId = -1;
  int ItemId = -1;
  std::string MotherName;
  std::string FatherName;

  explicit PenguinData(int id) : Id(id) {}

  // The JSON object of the saved colony's element: the members above, in this order.
  nlohmann::ordered_json ToJson() const;
  // A record read back from such an object; nothing, with the reason in `error`, when the object is not one
  // (a member of the wrong kind, a genome that cannot be unpacked, no Id). Absent members keep the values of
  // a new record.
  static std::optional<PenguinData> FromJson(const nlohmann::ordered_json& object, std::string& error);

  friend bool operator==(const PenguinData&, const PenguinData&) = default;
};

}  // namespace HomeScene
