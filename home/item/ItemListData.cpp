/*
 * Converts the owned-item list to JSON text and back. Writing passes the floats through
 * shortFloat. Reading checks the outer shape, then the members of each element, and gives up at
 * the first fault, so the caller gets a whole list or nothing. The key names must agree in both
 * directions, because a missing key passes as a default without an error.
 */
#include "home/item/ItemListData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace ItemSlotScene {

namespace {

using Json = nlohmann::ordered_json;

// An absent key leaves `out` as it was and counts as success; false means the key is there with an
// unfit value.
bool readInt(const Json& o, const char* key, std::int32_t& out, std::string& error) {
  auto it = o.find(key);
  if (it == o.end()) return true;
  // The range is tested in 64 bits before narrowing, so 2147483648 is refused and does not wrap to
  // a negative number.
  if (!it->is_number_integer() || it->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
      it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
    error = std::string("member ") + key + " is not a 32-bit integer";
    return false;
  }
  out = static_cast<std::int32_t>(it->get<std::int64_t>());
  return true;
}

bool readFloat(const Json& o, const char* key, float& out, std::string& error) {
  auto it = o.find(key);
  if (it == o.end()) return true;
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    error = std::string("member ") + key + " is not a number";
    return false;
  }
  out = static_cast<float>(it->get<double>());
  return true;
}

// A float as the double of its shortest decimal, so that the text reads 1.2 and not 1.2000000476837158.
double shortFloat(float f) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  if (ec != std::errc()) return f;
  // from_chars leaves d alone if it cannot read the text, so the plain widening remains as the
  // fallback.
  double d = f;
  std::from_chars(buf, end, d);
  return d;
}

}  // namespace

std::string ItemListData::ToJsonText() const {
  Json list = Json::array();
  for (const auto& d : ItemDatas) {
    Json o;
    o["No"] = d.No;
    o["Id"] = d.Id;
    o["State"] = d.State;
    o["px"] = shortFloat(d.px);
    o["py"] = shortFloat(d.py);
    o["pz"] = shortFloat(d.pz);
    o["yRot"] = shortFloat(d.yRot);
    o["penId"] = d.penId;
    o["useCount"] = d.useCount;
    list.push_back(std::move(o));
  }
  Json root;
  root["ItemDatas"] = std::move(list);
  return root.dump();
}

std::optional<ItemListData> ItemListData::FromJsonText(const std::string& text, std::string& error) {
  // The false turns exceptions off: a bad text comes back as a discarded value.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  if (!root.is_object() || !root.contains("ItemDatas") || !root["ItemDatas"].is_array()) {
    error = "no array ItemDatas";
    return std::nullopt;
  }
  ItemListData out;
  for (const auto& o : root["ItemDatas"]) {
    if (!o.is_object()) {
      error = "an element of ItemDatas is not an object";
      return std::nullopt;
    }
    ItemData d;
    // The chain stops at the first bad member, so `error` names that one.
    if (!readInt(o, "No", d.No, error) || !readInt(o, "Id", d.Id, error) || !readInt(o, "State", d.State, error) ||
        !readFloat(o, "px", d.px, error) || !readFloat(o, "py", d.py, error) || !readFloat(o, "pz", d.pz, error) ||
        !readFloat(o, "yRot", d.yRot, error) || !readInt(o, "penId", d.penId, error) ||
        !readInt(o, "useCount", d.useCount, error))
      return std::nullopt;
    out.ItemDatas.push_back(d);
  }
  return out;
}

}  // namespace ItemSlotScene
