/*
 * Turns the catalogue and the owned items into JSON arrays for the state dump. Register hands over
 * the two builder functions, and both read their singleton afresh when called, so nothing is
 * cached here. If the singleton does not exist yet, the result is an empty array and not an error.
 */
#include "home/item/ItemDump.h"

#include "economy/item/ItemDataBase.h"
#include "engine/app/StateDump.h"
#include "home/item/ItemDataListManager.h"

namespace ItemSlotScene {

namespace {

using Json = engine::StateDump::Json;

const char* coinName(Common::MoneyManager::CoinType c) {
  using C = Common::MoneyManager::CoinType;
  switch (c) {
    case C::Normal: return "Normal";
    case C::Rare: return "Rare";
    case C::Event: return "Event";
    // None and a value outside the enum both end at the return below the switch.
    case C::None: break;
  }
  return "None";
}

Json catalogue() {
  Json out = Json::array();
  if (!Common::ItemDataBase::HasInstance()) return out;
  for (const auto& p : Common::ItemDataBase::Instance()->ReleasedItems()) {
    Json j;
    j["no"] = p.no;
    j["name"] = p.name;
    j["type"] = Common::ItemTypeName(p.type);
    j["coinType"] = coinName(p.coinType);
    j["coin"] = p.coin;
    j["sortNo"] = p.sortNo;
    j["isSell"] = p.isSell;
    j["isLimitSell"] = p.isLimitSell;
    // Without a limited sale both dates are written as null, so the keys are present in all
    // entries.
    j["begin"] = p.isLimitSell ? Json(p.beginDate.ToString()) : Json(nullptr);
    j["limit"] = p.isLimitSell ? Json(p.limitDate.ToString()) : Json(nullptr);
    out.push_back(std::move(j));
  }
  return out;
}

Json items() {
  Json out = Json::array();
  if (!ItemDataListManager::HasInstance()) return out;
  for (const auto& d : ItemDataListManager::Instance().ItemList()) {
    Json j;
    j["No"] = d.No;
    j["Id"] = d.Id;
    j["State"] = d.State;
    j["px"] = d.px;
    j["py"] = d.py;
    j["pz"] = d.pz;
    j["yRot"] = d.yRot;
    j["penId"] = d.penId;
    j["useCount"] = d.useCount;
    out.push_back(std::move(j));
  }
  return out;
}

}  // namespace

void ItemDump::Register() {
  engine::StateDump::add("catalogue", catalogue);
  engine::StateDump::add("items", items);
}

}  // namespace ItemSlotScene
