/*
 * Supplies two JSON sections to the engine's state dump: one for the item being placed and one for
 * the items in the manager's lists. Register hands over the two functions, and each looks up the
 * active ItemPutManager anew when called, so nothing is cached between dumps and a scene without a
 * manager still gives a well-formed answer.
 */
#include "home/put/PlacementDump.h"

#include "economy/item/ItemDataBase.h"
#include "engine/app/StateDump.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "home/furniture/Carpet.h"
#include "home/furniture/Furniture.h"
#include "home/item/ItemDataListManager.h"
#include "home/put/ItemPutManager.h"
#include "home/put/ItemPutUI.h"
#include "simulation/field/DumpPoint.h"

namespace HomeScene {

namespace {

using Json = engine::StateDump::Json;

const char* modeName(ItemPutManager::Mode m) {
  switch (m) {
    case ItemPutManager::Mode::Hat: return "Hat";
    case ItemPutManager::Mode::Furniture: return "Furniture";
    case ItemPutManager::Mode::Carpet: return "Carpet";
    case ItemPutManager::Mode::None: break;
  }
  return "None";
}

// A template, so one function serves the state of furniture and of carpets; it needs an enum with
// Fixed, PickUp and None.
template <class T>
const char* stateName(T s) {
  switch (s) {
    case T::Fixed: return "Fixed";
    case T::PickUp: return "PickUp";
    case T::None: break;
  }
  return "None";
}

// The keys are the same in every case: without a manager the mode is None, the numbers are -1,
// position and yRot are null and both flags are false.
Json placement() {
  Json j;
  auto* put = engine::World::current().findFirstActive<ItemPutManager>();
  const auto mode = put ? put->CurMode() : ItemPutManager::Mode::None;
  j["mode"] = modeName(mode);
  j["itemNo"] = put ? put->CurrItemNo() : -1;
  j["itemId"] = put ? put->CurrItemId() : -1;
  j["penId"] = put ? put->CurrPenId() : -1;
  const engine::Transform* t = nullptr;
  if (put && mode == ItemPutManager::Mode::Furniture && put->CurrFurniture()) t = &put->CurrFurniture()->transform();
  if (put && mode == ItemPutManager::Mode::Carpet && put->CurrCarpet()) t = &put->CurrCarpet()->transform();
  j["position"] = t ? DumpPoint::World(t->position()) : Json(nullptr);
  j["yRot"] = t ? Json(ItemPutManager::YawDegrees(t->rotation())) : Json(nullptr);
  // Tied to a running mode, so a verdict left from an earlier check is not reported once the mode
  // is None.
  j["allowed"] = put && mode != ItemPutManager::Mode::None && put->IsAllowed();
  const ItemPutUI* ui = put ? put->itemPutUI.get() : nullptr;
  j["decideInteractable"] = ui && ui->IsActive() && ui->IsDecideInteractable();
  return j;
}

Json placed() {
  Json out = Json::array();
  auto* put = engine::World::current().findFirstActive<ItemPutManager>();
  if (!put) return out;
  const auto& items = ItemSlotScene::ItemDataListManager::Instance();
  auto add = [&](const auto* item, const char* kind) {
    // The lists hold references, so an entry can be empty or destroyed; such entries are left out
    // of the array.
    if (!item || item->destroyed()) return;
    Json j;
    j["id"] = item->Id();
    j["no"] = items.GetNoFromId(item->Id());
    j["kind"] = kind;
    j["position"] = DumpPoint::World(item->transform().position());
    j["yRot"] = ItemPutManager::YawDegrees(item->transform().rotation());
    j["state"] = stateName(item->CurState());
    out.push_back(std::move(j));
  };
  for (const auto& f : put->EquipFunitList()) add(f.get(), "Furniture");
  for (const auto& c : put->EquipCarpetList()) add(c.get(), "Carpet");
  return out;
}

}  // namespace

void PlacementDump::Register() {
  engine::StateDump::add("placement", placement);
  engine::StateDump::add("placed", placed);
}

}  // namespace HomeScene
