/*
 * Makes blank records for newly owned items and looks up an item's kind in the catalogue, keeping
 * no state of its own.
 */
#include "home/item/ItemDataManager.h"

#include "economy/item/ItemDataBase.h"
#include "home/item/ItemDataListManager.h"

namespace ItemSlotScene {

ItemData ItemDataManager::CreateItemData(int no) const {
  ItemData d;
  d.No = no;
  d.Id = ItemDataListManager::Instance().GetUniqueId();
  d.State = static_cast<std::int32_t>(State::Stock);
  d.penId = -1;
  d.useCount = 0;
  return d;
}

std::optional<Common::ItemType> ItemDataManager::GetTypeFromNo(int no) const {
  // Without a catalogue the answer is the same as for an unknown number.
  if (!Common::ItemDataBase::HasInstance()) return std::nullopt;
  const auto* param = Common::ItemDataBase::Instance()->GetItemParam(no);
  if (!param) return std::nullopt;
  return param->type;
}

}  // namespace ItemSlotScene
