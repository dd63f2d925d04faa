/*
 * Turns the level table into JSON text and back. Reading is all or nothing: the first bad entry
 * discards the whole table and leaves the reason in error, so the caller can keep the text aside
 * rather than load part of it.
 */
#include "simulation/level/PopulationLvData.h"

#include <nlohmann/json.hpp>

#include "simulation/data/JsonRead.h"

namespace HomeScene {

std::string PopulationLvData::ToJsonText() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  auto list = nlohmann::ordered_json::array();
  for (const auto& e : penguinLvDatas) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["penId"] = e.penId;
    o["lv"] = e.lv;
    o["penType"] = e.penType;
    list.push_back(std::move(o));
  }
  j["penguinLvDatas"] = std::move(list);
  return j.dump();
}

std::optional<PopulationLvData> PopulationLvData::FromJsonText(const std::string& text, std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check catches.
  auto j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = j.is_discarded() ? "not JSON" : "not a JSON object";
    return std::nullopt;
  }
  PopulationLvData out;
  auto it = j.find("penguinLvDatas");
  // An object without the list counts as a valid, empty table, not as an error.
  if (it == j.end()) return out;
  if (!it->is_array()) {
    error = "\"penguinLvDatas\" is not an array";
    return std::nullopt;
  }
  for (const auto& o : *it) {
    if (!o.is_object()) {
      error = "a level entry is not an object";
      return std::nullopt;
    }
    // The entry starts at level 1 and form 0; only penId is required to be present.
    PenguinLvData e(0, 1, 0);
    if (!o.contains("penId")) {
      error = "a level entry has no \"penId\"";
      return std::nullopt;
    }
    if (!JsonRead::Int(o, "penId", e.penId, error) || !JsonRead::Int(o, "lv", e.lv, error) ||
        !JsonRead::Int(o, "penType", e.penType, error)) {
      error = "level entry: " + error;
      return std::nullopt;
    }
    out.penguinLvDatas.push_back(e);
  }
  return out;
}

}  // namespace HomeScene
