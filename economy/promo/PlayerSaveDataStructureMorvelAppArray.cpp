/*
 * Turns the urge records into JSON text and back. FromJsonText checks the document, the list and
 * both fields of an entry, through readUrgeField, before narrowing the numbers. One bad entry
 * refuses the whole text, so a caller never receives a partial list.
 */
#include "economy/promo/PlayerSaveDataStructureMorvelAppArray.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace Common {

namespace {

using Json = nlohmann::ordered_json;

// An unsigned field of an entry that must be there and fit in `max`.
bool readUrgeField(const Json& entry, const char* member, std::uint64_t max, std::uint64_t& out, std::string& error) {
  auto it = entry.find(member);
  if (it == entry.end()) {
    error = std::string("an entry has no \"") + member + "\"";
    return false;
  }
  const bool negative = it->is_number_integer() && !it->is_number_unsigned() && it->get<std::int64_t>() < 0;
  // The type test has to come first, because get throws on a string. A value written as 2.0 is a
  // float to the library and is refused although it is whole. For AppNo, 65535 passes and 65536
  // does not.
  if (!it->is_number_integer() || negative || it->get<std::uint64_t>() > max) {
    error = std::string("\"") + member + "\" is not a whole number from 0 to " + std::to_string(max);
    return false;
  }
  out = it->get<std::uint64_t>();
  return true;
}

}  // namespace

std::string PlayerSaveDataStructureMorvelAppArray::ToJsonText() const {
  // Starting from array() writes an empty list as []. A default value would be written as null,
  // which FromJsonText refuses.
  Json list = Json::array();
  for (const auto& e : MorvelAppsUrgeInfoArray) list.push_back(Json{{"AppNo", e.AppNo}, {"UrgeTime", e.UrgeTime}});
  Json doc = Json::object();
  doc["MorvelAppsUrgeInfoArray"] = std::move(list);
  return doc.dump();
}

std::optional<PlayerSaveDataStructureMorvelAppArray> PlayerSaveDataStructureMorvelAppArray::FromJsonText(
    const std::string& text, std::string& error) {
  // The last argument turns exceptions off, so broken text comes back as a discarded value.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = doc.is_discarded() ? "not JSON" : "not a JSON object";
    return std::nullopt;
  }
  auto list = doc.find("MorvelAppsUrgeInfoArray");
  if (list == doc.end() || !list->is_array()) {
    error = "\"MorvelAppsUrgeInfoArray\" is not a list";
    return std::nullopt;
  }
  PlayerSaveDataStructureMorvelAppArray out;
  for (const auto& entry : *list) {
    if (!entry.is_object()) {
      error = "an entry is not an object";
      return std::nullopt;
    }
    std::uint64_t no = 0, time = 0;
    if (!readUrgeField(entry, "AppNo", std::numeric_limits<std::uint16_t>::max(), no, error) ||
        !readUrgeField(entry, "UrgeTime", std::numeric_limits<std::uint32_t>::max(), time, error))
      return std::nullopt;
    out.MorvelAppsUrgeInfoArray.push_back({static_cast<std::uint16_t>(no), static_cast<std::uint32_t>(time)});
  }
  return out;
}

}  // namespace Common
