/*
 * Writes a penguin record as a JSON object and rebuilds it from one. Reading starts from a default
 * record, lets the JsonRead functions overwrite the members present, and checks the genome last,
 * so a record is returned only when the whole object was accepted.
 */
#include "simulation/data/PenguinData.h"

#include "simulation/data/JsonRead.h"

namespace HomeScene {

nlohmann::ordered_json PenguinData::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["Id"] = Id;
  j["Name"] = Name;
  auto list = nlohmann::ordered_json::array();
  // Plain widening to double would fill the save with long digit tails.
  for (float f : DnaFloatList) list.push_back(JsonRead::Float(f));
  j["DnaFloatList"] = std::move(list);
  j["CreatedTimeStr"] = CreatedTimeStr;
  j["MealGetTimeStr"] = MealGetTimeStr;
  j["LikePenId"] = LikePenId;
  j["HatePenId"] = HatePenId;
  j["IsMale"] = IsMale;
  j["PartnerId"] = PartnerId;
  j["ItemId"] = ItemId;
  j["MotherName"] = MotherName;
  j["FatherName"] = FatherName;
  return j;
}

std::optional<PenguinData> PenguinData::FromJson(const nlohmann::ordered_json& o, std::string& error) {
  if (!o.is_object()) {
    error = "a penguin record is not an object";
    return std::nullopt;
  }
  // Int accepts an absent member, so without this test a record lacking its Id would quietly
  // become penguin 0.
  if (!o.contains("Id")) {
    error = "a penguin record has no \"Id\"";
    return std::nullopt;
  }
  PenguinData d(0);
  using namespace JsonRead;
  // The chain stops at the first reader that fails, so error describes that member.
  if (!Int(o, "Id", d.Id, error) || !String(o, "Name", d.Name, error) ||
      !FloatList(o, "DnaFloatList", d.DnaFloatList, error) || !String(o, "CreatedTimeStr", d.CreatedTimeStr, error) ||
      !String(o, "MealGetTimeStr", d.MealGetTimeStr, error) || !Int(o, "LikePenId", d.LikePenId, error) ||
      !Int(o, "HatePenId", d.HatePenId, error) || !Bool(o, "IsMale", d.IsMale, error) ||
      !Int(o, "PartnerId", d.PartnerId, error) || !Int(o, "ItemId", d.ItemId, error) ||
      !String(o, "MotherName", d.MotherName, error) || !String(o, "FatherName", d.FatherName, error)) {
    error = "penguin record: " + error;
    return std::nullopt;
  }
  // An absent list still has its default Num zeros and so the right length; a list that was read
  // may have any length or values.
  if (auto why = PenguinDnaElement::CheckFloatList(d.DnaFloatList); !why.empty()) {
    error = "penguin " + std::to_string(d.Id) + ": " + why;
    return std::nullopt;
  }
  return d;
}

}  // namespace HomeScene
