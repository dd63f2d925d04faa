#pragma once
#include <cstdint>
#include <string>

#include "economy/item/DateTimeElement.h"
#include "economy/money/MoneyManager.h"

namespace Common {

// The kind of a catalogue item (ItemDataBase::Type).
enum class ItemType : std::int32_t { Hat = 0, Furniture = 1, Carpet = 2, BackGround = 3 };
// A rarity grade (ItemDataBase::Rare); carried by every record, read by nothing but the data itself.
enum class ItemRare : std::int32_t { Normal = 0, Star1 = 1, Star2 = 2, Star3 = 3 };

const char* ItemTypeName(ItemType type);

// One catalogue item (ItemDataBase::ItemParam): what it is, what it costs, how it is built and shown,
// and when it is on sale.
struct ItemParam {
  bool isRelease = false;
  bool isSell = false;
  std::string name;
  int no = -1;
  int sortNo = 0;
  ItemType type = ItemType::Furniture;
  MoneyManager::CoinType coinType = MoneyManager::CoinType::None;
  int coin = 0;
  // The registered template object copied into the field (engine::Templates).
  std::string itemTemplate;
  // The item's picture, an SVG resource path.
  std::string sprite;
  ItemRare rare = ItemRare::Normal;
  bool isLimitUseCount = false;
  int canUseCount = -1;
  bool isLimitSell = false;
  DateTimeElement beginDate;
  DateTimeElement limitDate;
};

}  // namespace Common
