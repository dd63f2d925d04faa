#pragma once
#include <cstdint>
#include <optional>

#include "economy/item/ItemParam.h"
#include "framework/scene/SingletonBase.h"
#include "home/item/ItemData.h"

namespace ItemSlotScene {

// Makes new owned items and tells the kind of a catalogue number.
class ItemDataManager : public CommonMorvel::SingletonBase<ItemDataManager> {
 public:
  enum class State : std::int32_t { None = -1, Stock = 0, Equip = 1 };

  // A new record in the box (not yet in the list), with the list's next id.
  ItemData CreateItemData(int no) const;
  // The catalogue kind of a number; nothing when the catalogue has no such released item.
  std::optional<Common::ItemType> GetTypeFromNo(int no) const;
};

}  // namespace ItemSlotScene
