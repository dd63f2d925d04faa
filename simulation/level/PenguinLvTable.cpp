/*
 * Keeps the penguins' levels in memory and writes the whole list to the save as one JSON text
 * after changes. Init has to run first to fill the list; GetLv then both looks up and advances a
 * level, while CheckNotExistPenId and RemoveData drop entries. saveLocked_ guards the stored text:
 * when Init can neither read it nor keep it aside, Save refuses to write until a later Init or a
 * Reset clears the lock.
 */
#include "simulation/level/PenguinLvTable.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "simulation/data/BrokenSaveText.h"
#include "simulation/level/PopulationLvData.h"

namespace HomeScene {

using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;

void PenguinLvTable::Init() {
  penLvDataList.clear();
  saveLocked_ = false;
  auto& save = SaveManager::Instance();
  constexpr auto key = SaveKeyDefine::KEY_POPULATION_LV_TABLE;
  if (!save.HasKey(key)) return;
  // The stored type is checked before LoadString, so that a number under this key is kept aside as
  // text too instead of being read as a string.
  const engine::PrefValue* stored = engine::PrefsStore::current().find(key);
  if (stored && !std::holds_alternative<std::string>(*stored)) {
    std::string asText = std::holds_alternative<std::int32_t>(*stored) ? std::to_string(std::get<std::int32_t>(*stored))
                                                                        : std::to_string(std::get<float>(*stored));
    saveLocked_ = !BrokenSaveText::KeepAside(key, asText, "not a text");
    return;
  }
  std::string text = save.LoadString(key);
  if (text.empty()) return;
  std::string error;
  auto data = PopulationLvData::FromJsonText(text, error);
  if (!data) {
    // The lock is set only if keeping aside failed, since the stored text is then the sole copy
    // and a Save would overwrite it.
    saveLocked_ = !BrokenSaveText::KeepAside(key, text, error);
    return;
  }
  penLvDataList = std::move(data->penguinLvDatas);
}

void PenguinLvTable::CheckNotExistPenId(const std::vector<PenguinDataPtr>& penDataList) {
  if (penLvDataList.size() <= penDataList.size()) return;
  // Walking from the back keeps the indices still to be visited valid after an erase.
  for (std::size_t i = penLvDataList.size(); i-- > 0;) {
    int id = penLvDataList[i].penId;
    bool exists = std::any_of(penDataList.begin(), penDataList.end(), [&](const PenguinDataPtr& d) { return d->Id == id; });
    if (!exists) {
      engine::Log::warning(fmt::format("ID{}のペンギンは存在しないので、レベルテーブルからデータ削除", id));
      penLvDataList.erase(penLvDataList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  Save();
}

int PenguinLvTable::GetLv(int penId, CommonMorvel::PooledObjType penType, bool isSave) {
  const int type = static_cast<int>(penType);
  auto it = std::find_if(penLvDataList.begin(), penLvDataList.end(), [&](const PenguinLvData& e) { return e.penId == penId; });
  if (it == penLvDataList.end()) {
    engine::Log::info(fmt::format("penId:{} のレベルデータを取得しようとしたが、データが存在しないので生成:{}", penId, penId));
    // A new entry is saved at once, whatever isSave says.
    penLvDataList.emplace_back(penId, 1, type);
    Save();
    return 1;
  }
  // Only a higher form value than the last one adds a level, and a jump over several forms still
  // adds one. At level 3, going from form value 1 to 2 gives 4; falling back to 0 keeps 4, and the
  // next growth gives 5.
  if (it->penType < type) it->lv += 1;
  it->penType = type;
  int lv = it->lv;
  if (isSave) Save();
  return lv;
}

void PenguinLvTable::RemoveData(int penId) {
  auto it = std::find_if(penLvDataList.begin(), penLvDataList.end(), [&](const PenguinLvData& e) { return e.penId == penId; });
  if (it == penLvDataList.end()) return;
  engine::Log::warning(fmt::format("ID{}のペンギンレベルデータをレベルテーブルからデータ削除", penId));
  penLvDataList.erase(it);
  Save();
}

void PenguinLvTable::Save() {
  if (saveLocked_) {
    engine::Log::error("読めなかったレベルテーブルを退避できなかったので、保存しません");
    return;
  }
  PopulationLvData data{penLvDataList};
  std::string json = data.ToJsonText();
  engine::Log::info("### ペンギンデータレベルテーブル Json saved: " + json);
  SaveManager::Instance().SaveString(SaveKeyDefine::KEY_POPULATION_LV_TABLE, std::move(json));
}

void PenguinLvTable::Reset() {
  std::string json = PopulationLvData{}.ToJsonText();
  engine::Log::info("### ペンギンデータレベルテーブルをリセット: " + json);
  // Cleared because the stored text is replaced on purpose here, so later saves may go through.
  saveLocked_ = false;
  SaveManager::Instance().SaveString(SaveKeyDefine::KEY_POPULATION_LV_TABLE, std::move(json));
}

}  // namespace HomeScene
