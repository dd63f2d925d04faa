/*
 * Turns the authored lists into one table of released items, and answers lookups from it. Init
 * walks the lists in order, gives each record its display name, keeps the first released record
 * per number, sorts the kept ones and builds the number index. GetItemParam and GetItemList read
 * only that result, so both come back empty-handed until Init has run.
 */
#include "economy/item/ItemDataBase.h"

#include <algorithm>

#include "economy/item/ItemNameTable.h"
#include "engine/core/Log.h"
#include "framework/text/IngameTextManager.h"

namespace Common {

void ItemDataBase::Init() {
  ItemNameTable* names = nameTable ? nameTable.get() : ItemNameTable::Instance();
  // The names are fixed in the language current at the start of the home scene.
  const int language = static_cast<int>(CommonMorvel::IngameTextManager::CurrSettingLanguage());
  std::vector<ItemParam> released;
  std::unordered_map<int, std::size_t> seen;
  for (auto& list : lists) {
    for (auto& param : list) {
      // An unreleased record never enters `seen`, so it does not block a later released record
      // with the same number.
      const bool keep = param.isRelease && !seen.contains(param.no);
      if (param.isRelease && !keep)
        engine::Log::error("アイテム番号が重複しています：" + std::to_string(param.no) + "（" + param.name +
                           "）。後の記録は使いません");
      if (keep && param.canUseCount != -1)
        engine::Log::warning(param.name + "の使用限度回数を " + std::to_string(param.canUseCount) +
                             " に設定しています。");
      // Written into the authored record before the copy below, so the table's copy carries the
      // name too.
      if (names) param.name = names->GetName(param.no, language);
      if (keep) {
        seen.emplace(param.no, released.size());
        released.push_back(param);
      }
    }
  }
  // Stable, so records with equal sortNo stay in the order they were read.
  std::stable_sort(released.begin(), released.end(),
                   [](const ItemParam& a, const ItemParam& b) { return a.sortNo < b.sortNo; });
  dictItemParam = std::move(released);
  indexByNo.clear();
  // Built after the sort, because the positions noted in `seen` are those before it.
  for (std::size_t i = 0; i < dictItemParam.size(); ++i) indexByNo.emplace(dictItemParam[i].no, i);
  initialized = true;
}

const ItemParam* ItemDataBase::GetItemParam(int no) const {
  auto it = indexByNo.find(no);
  return it == indexByNo.end() ? nullptr : &dictItemParam[it->second];
}

std::vector<ItemParam> ItemDataBase::GetItemList() const {
  std::vector<ItemParam> out;
  for (const auto& p : dictItemParam)
    if (p.isSell) out.push_back(p);
  return out;
}

}  // namespace Common
