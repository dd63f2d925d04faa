/*
 * Reads and writes the colony as JSON under one save key and holds the list of active records that
 * a save writes. Loading returns records without filling that list, so the caller has to add them
 * before it saves. Two flags block saving: saveLocked_ when unreadable data could not be put
 * aside, transferSaved_ once an import is stored.
 */
#include "simulation/population/PopulationDataManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "simulation/data/BrokenSaveText.h"

namespace HomeScene {

using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;

namespace {

// The stored value as text, whatever its kind (a value of the wrong kind is as unreadable as bad text).
std::optional<std::string> storedOfWrongKind(std::string_view key) {
  const engine::PrefValue* v = engine::PrefsStore::current().find(key);
  // A missing value and a text both give nothing, so a result here means a value of another kind.
  if (!v || std::holds_alternative<std::string>(*v)) return std::nullopt;
  if (const auto* i = std::get_if<std::int32_t>(v)) return std::to_string(*i);
  return std::to_string(std::get<float>(*v));
}

}  // namespace

std::vector<PenguinDataPtr> PopulationDataManager::LoadPopulationData() {
  std::vector<PenguinDataPtr> out;
  auto& save = SaveManager::Instance();
  if (!save.HasKey(SaveKeyDefine::KEY_POPULATION)) return out;
  // Checked before LoadString, so that a number under this key is put aside as it is.
  if (auto wrong = storedOfWrongKind(SaveKeyDefine::KEY_POPULATION)) {
    // When putting it aside fails, saving is locked. Otherwise the new colony that follows from
    // the empty result would overwrite the only copy.
    saveLocked_ = !BrokenSaveText::KeepAside(SaveKeyDefine::KEY_POPULATION, *wrong, "not a text");
    return out;
  }
  std::string text = save.LoadString(SaveKeyDefine::KEY_POPULATION);
  // An empty text counts as no colony and locks nothing.
  if (text.empty()) return out;
  std::string error;
  auto data = PopulationData::FromJsonText(text, error);
  if (!data) {
    saveLocked_ = !BrokenSaveText::KeepAside(SaveKeyDefine::KEY_POPULATION, text, error);
    return out;
  }
  out.reserve(data->PenguinDatas.size());
  for (auto& d : data->PenguinDatas) out.push_back(std::make_shared<PenguinData>(std::move(d)));
  return out;
}

void PopulationDataManager::SavePopulationData() {
  if (transferSaved_) {
    // The imported colony is stored and the game is on its way to restart: the old one must not overwrite it.
    engine::Log::warning("転送されたペンギンデータリストを保存済みなので、古いペンギンデータリストを保存しません");
    return;
  }
  if (saveLocked_) {
    engine::Log::error("読めなかったセーブデータを退避できなかったので、ペンギンデータリストを保存しません");
    return;
  }
  std::string json = GetPopulationData().ToJsonText();
  engine::Log::info("### ペンギンデータリスト Json saved: " + json);
  SaveManager::Instance().SaveString(SaveKeyDefine::KEY_POPULATION, std::move(json));
}

PopulationData PopulationDataManager::GetPopulationData() const {
  PopulationData p;
  p.PenguinDatas.reserve(activePenguinDataList.size());
  // Copies the records themselves, so the result does not follow later changes to the live ones.
  for (const auto& d : activePenguinDataList) p.PenguinDatas.push_back(*d);
  return p;
}

// Gaps are not filled: ids 3 and 7 give 8. Once the highest id has left the list, it can be given
// out again.
int PopulationDataManager::GetUniqueId() const {
  if (activePenguinDataList.empty()) return 0;
  int maxId = activePenguinDataList.front()->Id;
  for (const auto& d : activePenguinDataList) maxId = std::max(maxId, d->Id);
  return maxId + 1;
}

void PopulationDataManager::AddDataToList(PenguinDataPtr data) {
  engine::Log::info("アクティブペンギンデータリストに追加 ID:" + std::to_string(data->Id) + " " + data->Name);
  activePenguinDataList.push_back(std::move(data));
}

void PopulationDataManager::RemoveDataFromList(const PenguinDataPtr& data) {
  engine::Log::info("アクティブペンギンデータリストから除去 ID:" + std::to_string(data->Id) + " " + data->Name);
  // Finds the shared record by pointer, not by id or content, and a record that is not listed
  // changes nothing.
  auto it = std::find(activePenguinDataList.begin(), activePenguinDataList.end(), data);
  if (it != activePenguinDataList.end()) activePenguinDataList.erase(it);
}

// Writes the import directly, past both flags. The active list keeps the old colony, which is why
// later saves have to be refused.
void PopulationDataManager::SaveTransferedData(const PopulationData& transferedData) {
  std::string json = transferedData.ToJsonText();
  engine::Log::info("### 転送されたペンギンデータリスト Json saved: " + json);
  // An import replaces whatever was unreadable before: the kept-aside file still holds that.
  saveLocked_ = false;
  transferSaved_ = true;
  SaveManager::Instance().SaveString(SaveKeyDefine::KEY_POPULATION, std::move(json));
}

}  // namespace HomeScene
