/*
 * Turns the item catalogue and the name table into records for the two item components. Both go
 * the same way: `Load` picks the generated JSON or the authored YAML, `readTree` brings either to
 * one JSON tree, and a reader walks that tree into typed records. Problems are gathered in one
 * `errors` list passed through all the steps and logged at the end, so one bad record costs only
 * itself and not the rest of the file.
 */
#include "economy/item/ItemCatalogueFile.h"

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "economy/item/YamlJson.h"

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace Common {

namespace {

// Names match exactly, including case; an unknown name gives nothing, so that the caller can
// report it.
std::optional<ItemType> typeNamed(const std::string& s) {
  if (s == "Hat") return ItemType::Hat;
  if (s == "Furniture") return ItemType::Furniture;
  if (s == "Carpet") return ItemType::Carpet;
  if (s == "BackGround") return ItemType::BackGround;
  return std::nullopt;
}

std::optional<MoneyManager::CoinType> coinNamed(const std::string& s) {
  using C = MoneyManager::CoinType;
  if (s == "None") return C::None;
  if (s == "Normal") return C::Normal;
  if (s == "Rare") return C::Rare;
  if (s == "Event") return C::Event;
  return std::nullopt;
}

std::optional<ItemRare> rareNamed(const std::string& s) {
  if (s == "Normal") return ItemRare::Normal;
  if (s == "Star1") return ItemRare::Star1;
  if (s == "Star2") return ItemRare::Star2;
  if (s == "Star3") return ItemRare::Star3;
  return std::nullopt;
}

using Json = nlohmann::ordered_json;

// A null value counts as a missing one. A value of the wrong type throws instead of falling back,
// and `catalogueFrom` turns that into an error for the record.
template <class T>
T member(const Json& n, const char* key, T fallback) {
  auto it = n.find(key);
  if (it == n.end() || it->is_null()) return fallback;
  return it->get<T>();
}

// One record; what is wrong with it otherwise.
std::optional<std::string> readRecord(const Json& n, ItemParam& p) {
  if (!n.is_object()) return "not a record";
  if (!n.contains("no") || !n["no"].is_number_integer()) return "no item number";
  // Fields are written as they are read, so after an error `p` is half filled and the caller has
  // to drop it.
  p.no = n["no"].get<int>();
  p.name = member<std::string>(n, "name", "");
  p.isRelease = member<bool>(n, "isRelease", false);
  p.isSell = member<bool>(n, "isSell", false);
  p.sortNo = member<int>(n, "sortNo", 0);
  // The empty fallback matches no kind, which makes `type` required, while `coinType` and `rare`
  // fall back to valid names.
  auto type = typeNamed(member<std::string>(n, "type", ""));
  if (!type) return "type is none of Hat, Furniture, Carpet, BackGround";
  p.type = *type;
  auto coin = coinNamed(member<std::string>(n, "coinType", "None"));
  if (!coin) return "coinType is none of None, Normal, Rare, Event";
  p.coinType = *coin;
  p.coin = member<int>(n, "coin", 0);
  p.itemTemplate = member<std::string>(n, "itemTemplate", "");
  p.sprite = member<std::string>(n, "sprite", "");
  auto rare = rareNamed(member<std::string>(n, "rare", "Normal"));
  if (!rare) return "rare is none of Normal, Star1, Star2, Star3";
  p.rare = *rare;
  p.isLimitUseCount = member<bool>(n, "isLimitUseCount", false);
  p.canUseCount = member<int>(n, "canUseCount", -1);
  p.isLimitSell = member<bool>(n, "isLimitSell", false);
  if (p.isLimitSell) {
    auto begin = DateTimeElement::Parse(member<std::string>(n, "beginDate", ""));
    auto limit = DateTimeElement::Parse(member<std::string>(n, "limitDate", ""));
    if (!begin || !limit) return "a limited sale needs beginDate and limitDate as YYYY-MM-DDTHH:MM";
    // Text comparison gives the order in time because the fields are zero-padded and run from year
    // to minute: "09-30T23:59" sorts before "10-01T00:00". Equal ends are accepted.
    if (limit->ToString() < begin->ToString()) return "beginDate lies after limitDate";
    p.beginDate = *begin;
    p.limitDate = *limit;
  }
  return std::nullopt;
}

ItemCatalogueFile::Lists catalogueFrom(const Json& root, const std::string& source, std::vector<std::string>& errors) {
  ItemCatalogueFile::Lists lists;
  if (!root.is_object()) {
    errors.push_back(source + ": not a map of item lists");
    return lists;
  }
  for (const auto& [key, value] : root.items()) {
    bool known = false;
    for (const char* name : ItemDataBase::ListNames) known = known || key == name;
    // An unknown key is only reported; the known lists are still read.
    if (!known) errors.push_back(source + ": unknown list " + key);
  }
  for (std::size_t i = 0; i < ItemDataBase::ListCount; ++i) {
    auto it = root.find(ItemDataBase::ListNames[i]);
    // A list may be absent without an error, and its slot then stays empty.
    if (it == root.end()) continue;
    if (!it->is_array()) {
      errors.push_back(source + ": " + ItemDataBase::ListNames[i] + " is not a list");
      continue;
    }
    lists[i].reserve(it->size());
    for (std::size_t k = 0; k < it->size(); ++k) {
      ItemParam p;
      std::optional<std::string> wrong;
      // The try block surrounds a single record, so a wrong type in entry 3 is reported as `[3]`
      // and reading goes on with entry 4.
      try {
        wrong = readRecord((*it)[k], p);
      } catch (const Json::exception& e) {
        wrong = e.what();
      }
      if (wrong) {
        errors.push_back(source + ": " + ItemDataBase::ListNames[i] + "[" + std::to_string(k) + "]: " + *wrong);
        continue;
      }
      lists[i].push_back(std::move(p));
    }
  }
  return lists;
}

std::vector<ItemNameTable::NameUnit> namesFrom(const Json& root, const std::string& source,
                                               std::vector<std::string>& errors) {
  std::vector<ItemNameTable::NameUnit> units;
  if (!root.is_array()) {
    errors.push_back(source + ": not a list of names");
    return units;
  }
  for (std::size_t k = 0; k < root.size(); ++k) {
    try {
      ItemNameTable::NameUnit u;
      // `at` throws for a missing key or an entry that is not a map, and the handler below names
      // the entry.
      u.no = root[k].at("no").get<int>();
      u.names = root[k].at("names").get<std::vector<std::string>>();
      if (u.names.size() != 3) {
        errors.push_back(source + "[" + std::to_string(k) + "]: three names are needed (Japanese, Chinese, English)");
        continue;
      }
      units.push_back(std::move(u));
    } catch (const Json::exception& e) {
      errors.push_back(source + "[" + std::to_string(k) + "]: " + e.what());
    }
  }
  return units;
}

// The text as JSON: from JSON itself, or from YAML; null with an error otherwise.
Json readTree(const std::string& text, const std::string& source, bool isJson, std::vector<std::string>& errors) {
  if (isJson) {
    // With exceptions turned off, a syntax error yields a discarded value, which is swapped for
    // null so that callers have one failure value to test.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) errors.push_back(source + ": not JSON");
    return j.is_discarded() ? Json() : j;
  }
  try {
    return YamlTextToJson(text);
  } catch (const YAML::Exception& e) {
    errors.push_back(source + ": " + e.what());
    return Json();
  }
}

// The build's JSON of an authored file, unless it is missing or older than the file.
std::optional<std::string> generatedJson(const char* resourcePath) {
  namespace fs = std::filesystem;
  const fs::path json = engine::Assets::generatedRoot() / (std::string(resourcePath) + ".json");
  auto yaml = engine::Assets::find(resourcePath, {".yaml"});
  std::error_code ec;
  // JSON with the same time as the YAML counts as current, and JSON without any YAML beside it is
  // used as it is. The error code overloads keep a file system problem from throwing.
  if (!fs::exists(json, ec) || (yaml && fs::last_write_time(json, ec) < fs::last_write_time(*yaml, ec)))
    return std::nullopt;
  std::ifstream f(json, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace

ItemCatalogueFile::Lists ItemCatalogueFile::ParseCatalogue(const std::string& text, const std::string& source,
                                                           std::vector<std::string>& errors, bool isJson) {
  Json root = readTree(text, source, isJson, errors);
  // A null tree ends here, so a text that failed to read does not also get the "not a map" error.
  if (root.is_null()) return {};
  return catalogueFrom(root, source, errors);
}

std::vector<ItemNameTable::NameUnit> ItemCatalogueFile::ParseNames(const std::string& text, const std::string& source,
                                                                   std::vector<std::string>& errors, bool isJson) {
  Json root = readTree(text, source, isJson, errors);
  if (root.is_null()) return {};
  return namesFrom(root, source, errors);
}

void ItemCatalogueFile::Load(ItemDataBase& dataBase, ItemNameTable& nameTable) {
  std::vector<std::string> errors;
  // The build's JSON when it is up to date, else the authored YAML.
  auto read = [&errors](const char* path, bool& isJson) -> std::string {
    // `isJson` is set on both paths because the parser chosen afterwards depends on it; the caller
    // reuses one variable for both files.
    if (auto json = generatedJson(path)) {
      isJson = true;
      return *json;
    }
    isJson = false;
    auto text = engine::Assets::readText(path, {".yaml"});
    if (!text) errors.push_back(std::string("アイテムカタログのファイルがありません：") + path);
    return text ? *text : std::string();
  };
  bool isJson = false;
  const std::string catalogue = read(CataloguePath, isJson);
  // An empty text skips the assignment, so the component keeps the lists it had. The name table
  // below is handled the same way and is read even if the catalogue failed.
  if (!catalogue.empty()) dataBase.lists = ParseCatalogue(catalogue, CataloguePath, errors, isJson);
  const std::string names = read(NameTablePath, isJson);
  if (!names.empty()) nameTable.nameUnits = ParseNames(names, NameTablePath, errors, isJson);
  for (const auto& e : errors) engine::Log::error(e);
}

}  // namespace Common
