/*
 * Indexes the authored name units by item number and hands out one name by number and language.
 * Init has to run before a lookup can find anything.
 */
#include "economy/item/ItemNameTable.h"

#include "engine/core/Log.h"
#include "framework/text/IngameTextManager.h"

namespace Common {

void ItemNameTable::Init() {
  dictUnits.clear();
  for (const auto& unit : nameUnits) dictUnits[unit.no] = unit;
}

std::string ItemNameTable::GetName(int no) const {
  return GetName(no, static_cast<int>(CommonMorvel::IngameTextManager::CurrSettingLanguage()));
}

std::string ItemNameTable::GetName(int no, int language) const {
  auto it = dictUnits.find(no);
  // A unit may hold fewer names than there are languages: with two names, language 2 gives the
  // error text.
  if (it == dictUnits.end() || language < 0 || language >= static_cast<int>(it->second.names.size())) {
    engine::Log::error("アイテム名取得エラー");
    return ErrorName;
  }
  return it->second.names[static_cast<std::size_t>(language)];
}

}  // namespace Common
