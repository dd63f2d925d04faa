/*
 * Turns the colony's records into one JSON text and back. Reading is all or nothing: a single bad
 * record fails the whole text, so a colony is not loaded in part.
 */
#include "simulation/population/PopulationData.h"

#include <nlohmann/json.hpp>

namespace HomeScene {

std::string PopulationData::ToJsonText() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  auto list = nlohmann::ordered_json::array();
  for (const auto& d : PenguinDatas) list.push_back(d.ToJson());
  j["PenguinDatas"] = std::move(list);
  // Invalid UTF-8, in a name for instance, is replaced in the output, where the default handler
  // would throw.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<PopulationData> PopulationData::FromJsonText(const std::string& text, std::string& error) {
  // With exceptions off, bad text gives a discarded value, which is tested next.
  auto j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  PopulationData out;
  auto it = j.find("PenguinDatas");
  if (it == j.end()) return out;  // an object without the list holds no penguins
  if (!it->is_array()) {
    error = "\"PenguinDatas\" is not an array";
    return std::nullopt;
  }
  out.PenguinDatas.reserve(it->size());
  for (const auto& element : *it) {
    auto d = PenguinData::FromJson(element, error);
    if (!d) return std::nullopt;
    out.PenguinDatas.push_back(std::move(*d));
  }
  return out;
}

}  // namespace HomeScene
