/*
 * Reads the authored reward tables from YAML, checks each record and stores the good ones in
 * RewardDataBase. Load fetches the text and logs the problems, Parse walks the fixed rewards and
 * ranked lists, and readReward checks one record. Problems are collected as text instead of
 * stopping the read, so one pass reports as many as it can. RewardDataBase::Init has to follow,
 * since it takes the fillers from the lists filled here.
 */
#include "economy/reward/RewardTableFile.h"

#include <yaml-cpp/yaml.h>

#include <array>
#include <optional>
#include <utility>

#include "economy/item/YamlJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace Common {

namespace {

using RewardJson = nlohmann::ordered_json;
using Param = RewardDataBase::RewardParam;

// An absent key and an explicit null both give the fallback. A value of the wrong JSON type throws
// from get, and the read step in Parse turns that into an error for the record.
template <class T>
T rewardMember(const RewardJson& n, const char* key, T fallback) {
  auto it = n.find(key);
  if (it == n.end() || it->is_null()) return fallback;
  return it->get<T>();
}

// The names come from TypeName instead of a second list, so reading and dumping agree. The match
// is exact, including case, and the same holds for the two lookups below.
std::optional<RewardDataBase::Type> rewardTypeNamed(const std::string& s) {
  for (auto t : {RewardDataBase::Type::Coin, RewardDataBase::Type::Egg, RewardDataBase::Type::Item})
    if (s == RewardDataBase::TypeName(t)) return t;
  return std::nullopt;
}

std::optional<MoneyManager::CoinType> rewardCoinNamed(const std::string& s) {
  using C = MoneyManager::CoinType;
  for (auto t : {C::None, C::Normal, C::Rare, C::Event})
    if (s == RewardDataBase::CoinTypeName(t)) return t;
  return std::nullopt;
}

std::optional<RewardPenDnaBase::Type> rewardDnaNamed(const std::string& s) {
  using D = RewardPenDnaBase::Type;
  for (auto t : {D::None, D::Normal_RareB, D::Normal_RareA, D::Normal_RareS})
    if (s == RewardDataBase::PenDnaTypeName(t)) return t;
  return std::nullopt;
}

// One record; what is wrong with it otherwise.
std::optional<std::string> readReward(const RewardJson& n, bool ranked, const std::function<bool(int)>& isReleasedItem,
                                      Param& p) {
  if (!n.is_object()) return "not a record";
  auto type = rewardTypeNamed(rewardMember<std::string>(n, "type", ""));
  if (!type) return "type is none of Coin, Egg, Item";
  // Fields are written as they are checked, so p may be half filled when an error is returned; the
  // caller must then discard it.
  p.type = *type;
  p.isRelease = rewardMember<bool>(n, "isRelease", true);
  p.isLimitRelease = rewardMember<bool>(n, "isLimitRelease", false);
  p.perRate = rewardMember<float>(n, "perRate", 0.0f);
  // A ranked record has to state its weight, because the fallback of 0 would silently give it no
  // slot in the pool.
  if (ranked && !n.contains("perRate")) return "a ranked record needs perRate";
  auto coin = rewardCoinNamed(rewardMember<std::string>(n, "coinType", "None"));
  if (!coin) return "coinType is none of None, Normal, Rare, Event";
  p.coinType = *coin;
  auto dna = rewardDnaNamed(rewardMember<std::string>(n, "penDnaType", "None"));
  if (!dna) return "penDnaType is none of None, Normal_RareB, Normal_RareA, Normal_RareS";
  p.penDnaType = *dna;
  // An item may leave out its count and gets 1. For coins and eggs the fallback is 0, which the
  // rules below refuse, so they must state it.
  p.count = rewardMember<int>(n, "count", p.type == RewardDataBase::Type::Item ? 1 : 0);
  p.itemNo = rewardMember<int>(n, "itemNo", -1);
  // Both dates are optional and share the same steps; one that is left out keeps the value
  // DateTimeElement starts with.
  for (auto [key, date] : {std::pair{"beginDate", &p.beginDate}, std::pair{"limitDate", &p.limitDate}}) {
    if (!n.contains(key)) continue;
    auto parsed = DateTimeElement::Parse(rewardMember<std::string>(n, key, ""));
    if (!parsed) return std::string(key) + " is not YYYY-MM-DDTHH:MM";
    *date = *parsed;
  }
  // What is required depends on the kind: a coin needs a coinType and an egg a penDnaType, each
  // with a positive count. Since itemNo falls back to -1, coins and eggs need not write it.
  switch (p.type) {
    case RewardDataBase::Type::Coin:
      if (p.coinType == MoneyManager::CoinType::None) return "a coin reward needs a coinType";
      if (p.count <= 0) return "a coin reward needs a count above 0";
      if (p.itemNo != -1) return "a coin reward has itemNo -1";
      break;
    case RewardDataBase::Type::Egg:
      if (p.penDnaType == RewardPenDnaBase::Type::None) return "an egg reward needs a penDnaType";
      if (p.count <= 0) return "an egg reward needs a count above 0";
      if (p.itemNo != -1) return "an egg reward has itemNo -1";
      break;
    case RewardDataBase::Type::Item:
      // An empty function switches this test off, so a caller without a catalogue can still read
      // the tables.
      if (isReleasedItem && !isReleasedItem(p.itemNo))
        return "itemNo " + std::to_string(p.itemNo) + " is no released catalogue item";
      break;
  }
  return std::nullopt;
}

}  // namespace

void RewardTableFile::Parse(const std::string& text, const std::string& source, RewardDataBase& db,
                            const std::function<bool(int)>& isReleasedItem, std::vector<std::string>& errors) {
  RewardJson root;
  try {
    root = YamlTextToJson(text);
  } catch (const YAML::Exception& e) {
    // Text that is not YAML leaves the database as it was, because nothing has been written to it
    // yet.
    errors.push_back(source + ": " + e.what());
    return;
  }
  if (!root.is_object()) {
    errors.push_back(source + ": not a map of reward tables");
    return;
  }
  auto read = [&](const RewardJson& n, bool ranked, const std::string& where, Param& out) {
    // The record is read into a local and copied out only on success, so a bad one cannot leave
    // its target half changed.
    Param p;
    std::optional<std::string> wrong;
    try {
      wrong = readReward(n, ranked, isReleasedItem, p);
    } catch (const RewardJson::exception& e) {
      wrong = e.what();
    }
    if (wrong) {
      errors.push_back(source + ": " + where + ": " + *wrong);
      return false;
    }
    out = p;
    return true;
  };
  // Pairs of key and target let one loop read all six rewards. A new fixed reward needs an entry
  // here and a larger array size.
  const std::array<std::pair<const char*, Param*>, 6> fixed = {{{"oneNormalEgg", &db.oneNormalEgg},
                                                                {"decidedNormalCoin", &db.decidedNormalCoin},
                                                                {"loginBonusConfirm", &db.loginBonusConfirm},
                                                                {"loginBonusWatchAd", &db.loginBonusWatchAd},
                                                                {"reviewReward", &db.reviewReward},
                                                                {"ssShareReward", &db.ssShareReward}}};
  auto f = root.find("fixed");
  for (const auto& [key, target] : fixed) {
    if (f == root.end() || !f->is_object() || !f->contains(key)) {
      // A missing fixed reward is reported and its target keeps the value it had; the loop goes on
      // to report the others.
      errors.push_back(source + ": fixed." + key + " is missing");
      continue;
    }
    read((*f)[key], false, std::string("fixed.") + key, *target);
  }
  const std::array<std::pair<const char*, std::vector<Param>*>, 3> ranked = {
      {{"List_B", &db.List_B}, {"List_A", &db.List_A}, {"List_S", &db.List_S}}};
  for (const auto& [key, target] : ranked) {
    // Clearing first makes a repeated read replace the table instead of adding to it. It also
    // means that a key which is not a list leaves the table empty.
    target->clear();
    auto it = root.find(key);
    if (it == root.end() || !it->is_array()) {
      errors.push_back(source + ": " + key + " is not a list");
      continue;
    }
    for (std::size_t k = 0; k < it->size(); ++k) {
      Param p;
      // Bad records drop out and the rest keep their order, which decides the filler when several
      // are marked. The error counts from 0, so List_A[2] is the third record.
      if (read((*it)[k], true, std::string(key) + "[" + std::to_string(k) + "]", p)) target->push_back(p);
    }
  }
}

void RewardTableFile::Load(RewardDataBase& dataBase, const std::function<bool(int)>& isReleasedItem) {
  std::vector<std::string> errors;
  auto text = engine::Assets::readText(Path, {".yaml"});
  if (!text)
    errors.push_back(std::string("報酬テーブルのファイルがありません：") + Path);
  else
    Parse(*text, Path, dataBase, isReleasedItem, errors);
  // Errors are logged after the read and nothing is returned, so a caller learns of a missing
  // filler from Init, not from here.
  for (const auto& e : errors) engine::Log::error(e);
}

}  // namespace Common
