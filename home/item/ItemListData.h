#pragma once
#include <optional>
#include <string>
#include <vector>

#include "home/item/ItemData.h"

namespace ItemSlotScene {

// The saved form of the whole owned-item list under "key_item_list":
// {"ItemDatas":[{"No":..,"Id":..,"State":..,"px":..,"py":..,"pz":..,"yRot":..,"penId":..,"useCount":..},...]}.
struct ItemListData {
  std::vector<ItemData> ItemDatas;

  std::string ToJsonText() const;
  // Nothing, with the reason in `error`, when the text is not such a list (not JSON, another shape, a
  // member of the wrong kind). Absent members keep the values of a default record.
  static std::optional<ItemListData> FromJsonText(const std::string& text, std::string& error);
};

}  // namespace ItemSlotScene
