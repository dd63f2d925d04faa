/*
 * Carries a colony out to transfer records and back, and puts an imported one in the store. Export
 * runs from colony to records to JSON to egg code, each step calling the one before it. Import
 * builds new penguins from the records, and storing then replaces the saved colony and level
 * table. Both functions that free the items share one helper, which edits the stored JSON rather
 * than rebuilding it, so members it does not know survive.
 */
#include "scenes/eggtransfer/TransferImport.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "framework/eggcode/EggCode.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "scenes/eggtransfer/TransferDna.h"
#include "simulation/data/PenginDataExtend.h"
#include "simulation/level/PopulationLvData.h"

namespace EggTransferScene {

using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;

namespace {

// The owned-item list's text with every hat taken off, or nothing when there is nothing to change.
std::optional<std::string> itemsWithoutRelations() {
  const engine::PrefValue* stored = engine::PrefsStore::current().find(SaveKeyDefine::KEY_ITEM_LIST);
  const auto* text = stored ? std::get_if<std::string>(stored) : nullptr;
  if (!text || text->empty()) return std::nullopt;
  // Parsed with exceptions off, so broken text comes back as discarded. The ordered type keeps
  // each object's members in their stored order when the text is written again.
  auto root = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  auto list = root.find("ItemDatas");
  if (list == root.end() || !list->is_array()) return std::nullopt;
  bool changed = false;
  for (auto& item : *list) {
    if (!item.is_object()) continue;
    auto penId = item.find("penId");
    // An item with no penId, or already at -1, is skipped and keeps its State. Any other value is
    // replaced, even one that is not an integer: a penId of 7 becomes -1 and the State 0.
    if (penId == item.end() || (penId->is_number_integer() && penId->get<std::int64_t>() == -1)) continue;
    *penId = -1;
    item["State"] = 0;  // Stock
    changed = true;
  }
  // With no item changed, the callers leave the stored list alone.
  if (!changed) return std::nullopt;
  // Compact text. The replace handler puts the replacement character in place of invalid UTF-8,
  // where the default handler would throw.
  return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

TransferData::PopulationData TransferImport::ToTransferData(const HomeScene::PopulationData& populationData) {
  TransferData::PopulationData out;
  out.PenguinDatas.reserve(populationData.PenguinDatas.size());
  for (const auto& d : populationData.PenguinDatas) {
    TransferData::PenguinData p;
    p.Id = d.Id;
    p.Name = d.Name;
    p.DnaIntList = TransferDna::getTransferDnaIntArray(d.DnaFloatList);
    p.LikePenId = d.LikePenId;
    p.HatePenId = d.HatePenId;
    p.IsMale = d.IsMale;
    p.PartnerId = d.PartnerId;
    out.PenguinDatas.push_back(std::move(p));
  }
  return out;
}

std::string TransferImport::getTransferDataJson(const HomeScene::PopulationData& populationData) {
  return ToTransferData(populationData).ToJsonText();
}

std::string TransferImport::getExportCode(const HomeScene::PopulationData& populationData) {
  return CommonMorvel::EggCode::Build(getTransferDataJson(populationData));
}

HomeScene::PopulationData TransferImport::ToPopulationData(const TransferData::PopulationData& transferData) {
  HomeScene::PopulationData out;
  out.PenguinDatas.reserve(transferData.PenguinDatas.size());
  for (const auto& p : transferData.PenguinDatas) {
    // Only the id goes through the constructor. The record's other fields are copied over it, and
    // the genome is widened back to floats.
    HomeScene::PenguinData d(p.Id);
    d.Name = p.Name;
    d.DnaFloatList = TransferDna::getPenDnaFloatArray(p.DnaIntList);
    d.LikePenId = p.LikePenId;
    d.HatePenId = p.HatePenId;
    d.IsMale = p.IsMale;
    d.PartnerId = p.PartnerId;
    HomeScene::PenginDataExtend::InitCreatedTimeStr(d);
    out.PenguinDatas.push_back(std::move(d));
  }
  return out;
}

void TransferImport::ResetItemRelation() {
  auto items = itemsWithoutRelations();
  if (!items) return;
  engine::Log::info("アイテムとペンギンの関連付けをリセット");
  SaveManager::Instance().SaveString(SaveKeyDefine::KEY_ITEM_LIST, std::move(*items));
}

std::optional<std::string> TransferImport::StoreImportedColony(const HomeScene::PopulationData& populationData) {
  auto& save = SaveManager::Instance();
  // Every value is set before the one save at the end, so the new colony is not written while
  // items still name the old penguins.
  save.SetString(SaveKeyDefine::KEY_POPULATION, populationData.ToJsonText());
  save.SetString(SaveKeyDefine::KEY_POPULATION_LV_TABLE, HomeScene::PopulationLvData{}.ToJsonText());
  if (auto items = itemsWithoutRelations()) save.SetString(SaveKeyDefine::KEY_ITEM_LIST, std::move(*items));
  if (auto err = engine::PrefsStore::current().save()) return *err;
  return std::nullopt;
}

}  // namespace EggTransferScene
