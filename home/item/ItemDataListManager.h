#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "framework/scene/SingletonBase.h"
#include "home/item/ItemData.h"
#include "home/item/ItemDataManager.h"

namespace ItemSlotScene {

// The owned items, in the order they were had, shared by the whole game and saved under "key_item_list"
// after every change.
class ItemDataListManager : public CommonMorvel::SingletonBase<ItemDataListManager> {
 public:
  using State = ItemDataManager::State;

  // Called after an item is added (the home shows the box's attention mark).
  std::function<void()> cbAddItem;

  const std::vector<ItemData>& ItemList() const { return itemDataList; }

  // Empties the list and reads the store. A text that does not read is first copied beside the store and
  // the list starts empty (nothing is written over the key until the copy exists). Records whose number the
  // catalogue does not know stay in the list, and so in the store, with an error line.
  void LoadItemDataList();
  void AddItemData(const ItemData& itemData);
  void ChangeState(int id, State state);
  // Only set; the caller saves (ChangeState or Save).
  void UpdateHatPenId(int id, int penId);
  void UpdateFurniturePosition(int id, const engine::Vec3& pos, float yRot);
  void UpdateCarpetPosition(int id, const engine::Vec3& pos, float yRot);
  int GetPenIdFromHat(int itemId) const;
  int GetNoFromId(int id) const;
  std::vector<ItemData> GetEquipedFurnitureList() const;
  std::vector<ItemData> GetEquipedCarpetList() const;
  int GetUniqueId() const;
  int GetItemCount() const { return static_cast<int>(itemDataList.size()); }
  void RemoveItemData(const ItemData& itemData);
  void ResetItemDataList();
  // After a colony import: no item is worn any more.
  void ResetItemRelation();
  // The first item with that id, or null.
  const ItemData* Find(int id) const;
  // Writes the list to the store.
  void Save();

 private:
  ItemData* find(int id);
  std::vector<ItemData> equipedOf(Common::ItemType type) const;
  void updatePosition(int id, const engine::Vec3& pos, float yRot, Common::ItemType type, const char* error);

  std::vector<ItemData> itemDataList;
  // The stored text could not be copied aside: nothing is written over it this run.
  bool saveLocked = false;
};

}  // namespace ItemSlotScene
