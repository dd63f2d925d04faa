#include "economy/item/ItemCatalogueFile.h"

#include <yaml-cpp/yaml.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace Common {

namespace {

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

// One record; what is wrong with it otherwise.
std::optional<std::string> readRecord(const YAML::Node& n, ItemParam& p) {
  if (!n.IsMap()) return "not a record";
  if (!n["no"]) return "no item number";
  p.no = n["no"].as<int>();
  p.name = n["name"].as<std::string>("");
  p.isRelease = n["isRelease"].as<bool>(false);
  p.isSell = n["isSell"].as<bool>(false);
  p.sortNo = n["sortNo"].as<int>(0);
  auto type = typeNamed(n["type"].as<std::string>(""));
  if (!type) return "type is none of Hat, Furniture, Carpet, BackGround";
  p.type = *type;
  auto coin = coinNamed(n["coinType"].as<std::string>("None"));
  if (!coin) return "coinType is none of None, Normal, Rare, Event";
  p.coinType = *coin;
  p.coin = n["coin"].as<int>(0);
  p.itemTemplate = n["itemTemplate"].as<std::string>("");
  p.sprite = n["sprite"].as<std::string>("");
  auto rare = rareNamed(n["rare"].as<std::string>("Normal"));
  if (!rare) return "rare is none of Normal, Star1, Star2, Star3";
  p.rare = *rare;
  p.isLimitUseCount = n["isLimitUseCount"].as<bool>(false);
  p.canUseCount = n["canUseCount"].as<int>(-1);
  p.isLimitSell = n["isLimitSell"].as<bool>(false);
  if (p.isLimitSell) {
    auto begin = DateTimeElement::Parse(n["beginDate"].as<std::string>(""));
    auto limit = DateTimeElement::Parse(n["limitDate"].as<std::string>(""));
    if (!begin || !limit) return "a limited sale needs beginDate and limitDate as YYYY-MM-DDTHH:MM";
    if (limit->ToString() < begin->ToString()) return "beginDate lies after limitDate";
    p.beginDate = *begin;
    p.limitDate = *limit;
  }
  return std::nullopt;
}

}  // namespace

ItemCatalogueFile::Lists ItemCatalogueFile::ParseCatalogue(const std::string& text, const std::string& source,
                                                           std::vector<std::string>& errors) {
  Lists lists;
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    errors.push_back(source + ": " + e.what());
    return lists;
  }
  if (!root.IsMap()) {
    errors.push_back(source + ": not a map of item lists");
    return lists;
  }
  for (const auto& entry : root) {
    const std::string key = entry.first.as<std::string>("");
    bool known = false;
    for (std::size_t i = 0; i < ItemDataBase::ListCount; ++i) known = known || key == ItemDataBase::ListNames[i];
    if (!known) errors.push_back(source + ": unknown list " + key);
  }
  for (std::size_t i = 0; i < ItemDataBase::ListCount; ++i) {
    const YAML::Node list = root[ItemDataBase::ListNames[i]];
    if (!list) continue;
    if (!list.IsSequence()) {
      errors.push_back(source + ": " + ItemDataBase::ListNames[i] + " is not a list");
      continue;
    }
    lists[i].reserve(list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
      ItemParam p;
      std::optional<std::string> wrong;
      try {
        wrong = readRecord(list[k], p);
      } catch (const YAML::Exception& e) {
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

std::vector<ItemNameTable::NameUnit> ItemCatalogueFile::ParseNames(const std::string& text, const std::string& source,
                                                                   std::vector<std::string>& errors) {
  std::vector<ItemNameTable::NameUnit> units;
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    errors.push_back(source + ": " + e.what());
    return units;
  }
  if (!root.IsSequence()) {
    errors.push_back(source + ": not a list of names");
    return units;
  }
  for (std::size_t k = 0; k < root.size(); ++k) {
    try {
      ItemNameTable::NameUnit u;
      u.no = root[k]["no"].as<int>();
      u.names = root[k]["names"].as<std::vector<std::string>>();
      if (u.names.size() != 3) {
        errors.push_back(source + "[" + std::to_string(k) + "]: three names are needed (Japanese, Chinese, English)");
        continue;
      }
      units.push_back(std::move(u));
    } catch (const YAML::Exception& e) {
      errors.push_back(source + "[" + std::to_string(k) + "]: " + e.what());
    }
  }
  return units;
}

void ItemCatalogueFile::Load(ItemDataBase& dataBase, ItemNameTable& nameTable) {
  std::vector<std::string> errors;
  auto read = [&errors](const char* path) -> std::string {
    auto text = engine::Assets::readText(path);
    if (!text) errors.push_back(std::string("アイテムカタログのファイルがありません：") + path);
    return text ? *text : std::string();
  };
  const std::string catalogue = read(CataloguePath);
  if (!catalogue.empty()) dataBase.lists = ParseCatalogue(catalogue, CataloguePath, errors);
  const std::string names = read(NameTablePath);
  if (!names.empty()) nameTable.nameUnits = ParseNames(names, NameTablePath, errors);
  for (const auto& e : errors) engine::Log::error(e);
}

}  // namespace Common
