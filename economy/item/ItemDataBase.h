#pragma once
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "economy/item/DateTimeElement.h"
#include "economy/item/ItemParam.h"
#include "economy/item/ItemNameTable.h"
#include "engine/core/Ref.h"
#include "framework/scene/SingletonComponent.h"

namespace Common {

// The item catalogue of the home scene: eleven authored lists of items, read in a fixed order into one
// table of the released items in shop order.
class ItemDataBase : public CommonMorvel::SingletonComponent<ItemDataBase> {
 public:
  using Type = ItemType;
  using Rare = ItemRare;
  using ItemParam = Common::ItemParam;
  using DateTimeElement = Common::DateTimeElement;

  static constexpr std::size_t ListCount = 11;
  // The lists in the order they are read.
  static constexpr std::array<const char*, ListCount> ListNames = {
      "itemParams_normal",   "itemParams_normalReward", "itemParams_season01", "itemParams_season02",
      "itemParams_season03", "itemParams_season04",     "itemParams_season05", "itemParams_season06",
      "itemParams_season07", "itemParams_season08",     "itemParams_season09"};

  // Authored, by ListNames.
  std::array<std::vector<ItemParam>, ListCount> lists;
  // Gives the display names; the scene's table when not set.
  engine::Ref<ItemNameTable> nameTable;

  // Builds the table of released items (after ItemNameTable::Init). A second released record with a
  // number already taken is left out with an error line: the first one stays what every save refers to.
  void Init();
  // The released record with that number; null for an unknown or unreleased number.
  const ItemParam* GetItemParam(int no) const;
  // The released records offered in the shop, in shop order.
  std::vector<ItemParam> GetItemList() const;
  // Every released record in shop order.
  const std::vector<ItemParam>& ReleasedItems() const { return dictItemParam; }
  bool IsInitialized() const { return initialized; }

 private:
  // Released records in shop order, and each number's place in it.
  std::vector<ItemParam> dictItemParam;
  std::unordered_map<int, std::size_t> indexByNo;
  bool initialized = false;
};

}  // namespace Common
