/*
 * Holds the player's owned items in memory and writes the whole list as one JSON text.
 * LoadItemDataList must run before the rest, since it fills the list and decides whether saving is
 * allowed. Some changes save at once, while hat wearers and positions change only in memory until
 * something calls Save. Lookups go by an item's own id, and the catalogue tells its type from its
 * number.
 */
#include "home/item/ItemDataListManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "home/item/ItemListData.h"
#include "simulation/data/BrokenSaveText.h"

namespace ItemSlotScene {

using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;

namespace {

// The stored value as text when it is of another kind than a string.
std::optional<std::string> itemListOfWrongKind() {
  // The store is asked directly so that the value's real kind can be seen before it is loaded as
  // text.
  const engine::PrefValue* v = engine::PrefsStore::current().find(SaveKeyDefine::KEY_ITEM_LIST);
  if (!v || std::holds_alternative<std::string>(*v)) return std::nullopt;
  if (const auto* i = std::get_if<std::int32_t>(v)) return std::to_string(*i);
  return std::to_string(std::get<float>(*v));
}

}  // namespace

void ItemDataListManager::LoadItemDataList() {
  itemDataList.clear();
  saveLocked = false;
  auto& save = SaveManager::Instance();
  if (auto wrong = itemListOfWrongKind()) {
    // When the unreadable value could not be put aside, saving is locked, because the next save
    // would overwrite the only copy.
    saveLocked = !HomeScene::BrokenSaveText::KeepAside(SaveKeyDefine::KEY_ITEM_LIST, *wrong, "not a text");
    return;
  }
  const std::string text = save.HasKey(SaveKeyDefine::KEY_ITEM_LIST) ? save.LoadString(SaveKeyDefine::KEY_ITEM_LIST)
                                                                     : std::string();
  if (text.empty()) {
    engine::Log::info("アイテムリスト初回ロード");
    return;
  }
  std::string error;
  auto data = ItemListData::FromJsonText(text, error);
  if (!data) {
    saveLocked = !HomeScene::BrokenSaveText::KeepAside(SaveKeyDefine::KEY_ITEM_LIST, text, error);
    return;
  }
  const auto& kinds = ItemDataManager::Instance();
  for (const auto& d : data->ItemDatas) {
    if (!kinds.GetTypeFromNo(d.No))
      engine::Log::error("カタログにないアイテム番号の所持アイテムです（No:" + std::to_string(d.No) +
                         " Id:" + std::to_string(d.Id) + "）。使わずに保存だけします");
    // An item with an unknown number stays in the list, so the next save does not lose it.
    itemDataList.push_back(d);
  }
}

void ItemDataListManager::Save() {
  if (saveLocked) {
    engine::Log::error("読めなかったセーブデータを退避できなかったので、アイテムリストを保存しません");
    return;
  }
  ItemListData data;
  data.ItemDatas = itemDataList;
  std::string json = data.ToJsonText();
  engine::Log::info("### アイテムデータ Json saved:" + json);
  SaveManager::Instance().SaveString(SaveKeyDefine::KEY_ITEM_LIST, std::move(json));
}

void ItemDataListManager::AddItemData(const ItemData& itemData) {
  // The id is not checked for duplicates, and find would return only the first match; take a new
  // one from GetUniqueId.
  itemDataList.push_back(itemData);
  Save();
  // Called after the save, so a listener already finds the item in the list.
  if (cbAddItem) cbAddItem();
}

// The pointer leads into the vector: adding or removing items may make it invalid, so use it at
// once.
ItemData* ItemDataListManager::find(int id) {
  auto it = std::find_if(itemDataList.begin(), itemDataList.end(), [id](const ItemData& d) { return d.Id == id; });
  return it == itemDataList.end() ? nullptr : &*it;
}

const ItemData* ItemDataListManager::Find(int id) const {
  auto it = std::find_if(itemDataList.begin(), itemDataList.end(), [id](const ItemData& d) { return d.Id == id; });
  return it == itemDataList.end() ? nullptr : &*it;
}

void ItemDataListManager::ChangeState(int id, State state) {
  if (ItemData* d = find(id)) d->State = static_cast<std::int32_t>(state);
  else engine::Log::error("所持アイテムがありません Id:" + std::to_string(id));
  Save();
}

void ItemDataListManager::UpdateHatPenId(int id, int penId) {
  // Not saved here, and an unknown id is ignored.
  if (ItemData* d = find(id)) d->penId = penId;
}

void ItemDataListManager::updatePosition(int id, const engine::Vec3& pos, float yRot, Common::ItemType type,
                                         const char* error) {
  ItemData* d = find(id);
  if (!d) return;
  // A wrong type is only logged; the position is written all the same.
  if (ItemDataManager::Instance().GetTypeFromNo(d->No) != type) engine::Log::error(error);
  d->px = pos.x;
  d->py = pos.y;
  d->pz = pos.z;
  d->yRot = yRot;
}

void ItemDataListManager::UpdateFurniturePosition(int id, const engine::Vec3& pos, float yRot) {
  updatePosition(id, pos, yRot, Common::ItemType::Furniture, "家具じゃない");
}

void ItemDataListManager::UpdateCarpetPosition(int id, const engine::Vec3& pos, float yRot) {
  updatePosition(id, pos, yRot, Common::ItemType::Carpet, "カーペットじゃない");
}

int ItemDataListManager::GetPenIdFromHat(int itemId) const {
  const ItemData* d = Find(itemId);
  return d ? d->penId : -1;
}

int ItemDataListManager::GetNoFromId(int id) const {
  const ItemData* d = Find(id);
  return d ? d->No : -1;
}

std::vector<ItemData> ItemDataListManager::equipedOf(Common::ItemType type) const {
  std::vector<ItemData> out;
  const auto& kinds = ItemDataManager::Instance();
  // An item the catalogue does not know matches no type and is left out. The result holds copies,
  // so changing them does not touch the list.
  for (const auto& d : itemDataList)
    if (d.State == static_cast<std::int32_t>(State::Equip) && kinds.GetTypeFromNo(d.No) == type) out.push_back(d);
  return out;
}

std::vector<ItemData> ItemDataListManager::GetEquipedFurnitureList() const {
  return equipedOf(Common::ItemType::Furniture);
}

std::vector<ItemData> ItemDataListManager::GetEquipedCarpetList() const { return equipedOf(Common::ItemType::Carpet); }

// One more than the highest id in use: 3 and 7 give 8, and gaps are not filled. An empty list
// starts at 0.
int ItemDataListManager::GetUniqueId() const {
  if (itemDataList.empty()) return 0;
  int maxId = itemDataList.front().Id;
  for (const auto& d : itemDataList) maxId = std::max(maxId, d.Id);
  return maxId + 1;
}

void ItemDataListManager::RemoveItemData(const ItemData& itemData) {
  // Every field must match, so a copy taken before the item moved or changed state finds nothing.
  // At most one entry goes, and the list is saved either way.
  auto it = std::find(itemDataList.begin(), itemDataList.end(), itemData);
  if (it != itemDataList.end()) itemDataList.erase(it);
  Save();
}

void ItemDataListManager::ResetItemDataList() {
  itemDataList.clear();
  Save();
}

void ItemDataListManager::ResetItemRelation() {
  for (auto& d : itemDataList) {
    // Items no penguin wears keep their state, so furniture standing in the world stays there.
    if (d.penId == -1) continue;
    d.penId = -1;
    d.State = static_cast<std::int32_t>(State::Stock);
  }
  engine::Log::info("アイテムとペンギンの関係をリセットしました");
  Save();
}

}  // namespace ItemSlotScene
