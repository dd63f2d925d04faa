/*
 * Keeps one entry per promoted app with the time it was last urged, where 0 means never.
 * LoadSaveData merges the saved entries with the master table and has to run before
 * GetUrgeAppInfo, which picks from the list. SetInfo then records the new time, and Save stores
 * the whole list as JSON text.
 */
#include "economy/promo/DataManagerMorvelAppShow.h"

#include <algorithm>
#include <string>

#include "economy/promo/MasterMorvelApp.h"
#include "economy/promo/PlayerSaveDataStructureMorvelAppArray.h"
#include "engine/core/Log.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"

namespace Common {

using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;
using MasterData::MasterMorvelApp;

void DataManagerMorvelAppShow::LoadSaveData() {
  // 1.
  auto& master = MasterMorvelApp::Instance();
  // Must come first: the merging steps below look every app up in the master table.
  master.Init();
  // 2.
  list.clear();
  const std::string saved = SaveManager::Instance().LoadString(SaveKeyDefine::KEY_PLAYER_CHECK_MORVEL_APP);
  if (!saved.empty()) {
    std::string error;
    // On failure the list stays empty, and the next step fills it with never-urged entries.
    if (auto doc = PlayerSaveDataStructureMorvelAppArray::FromJsonText(saved, error)) {
      list = std::move(doc->MorvelAppsUrgeInfoArray);
    } else {
      engine::Log::error(std::string(DamagedSaveError) + error);
    }
  }
  // 3.
  for (const auto* param : master.GetParams()) {
    // Compared by number, so an app already in the saved list keeps its urge time and gets no
    // second entry. Entries added here still go through the isShow test of step 4.
    const bool known = std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.AppNo == param->no; });
    if (!known) list.push_back({param->no, 0});
  }
  // 4.
  std::erase_if(list, [&master](const PlayerSaveDataStructureMorvelApp& e) {
    // Covers both an app gone from the master table and one still there but not shown.
    const auto* param = master.GetParam(e.AppNo);
    return !param || !param->isShow;
  });
  // 5.
  for (const auto& e : list)
    engine::Log::info("アプリ番号:" + std::to_string(e.AppNo) + " 促進時刻:" + std::to_string(e.UrgeTime));
}

std::optional<std::pair<std::uint16_t, std::uint32_t>> DataManagerMorvelAppShow::GetUrgeAppInfo() const {
  // 1.
  if (list.empty()) {
    engine::Log::error(NoAppInfoError);
    return std::nullopt;
  }
  // 2. - 3.
  auto& master = MasterMorvelApp::Instance();
  auto priorityOf = [&master](const PlayerSaveDataStructureMorvelApp& e) {
    const auto* param = master.GetParam(e.AppNo);
    return param ? param->priority : 0;
  };
  const PlayerSaveDataStructureMorvelApp* chosen = nullptr;
  int fresh = 0;
  for (const auto& e : list) {
    if (e.UrgeTime != 0) continue;
    ++fresh;
    // A lower priority value wins, and the strict comparison keeps the earlier entry on a tie.
    // Fresh entries with priorities 3, 1 and 1 give the second.
    if (!chosen || priorityOf(e) < priorityOf(*chosen)) chosen = &e;
  }
  // 4. One or no fresh entry: the one urged longest ago (a fresh one has time 0 and wins).
  if (fresh <= 1) {
    // The list is known not to be empty here, so the iterator can be dereferenced. Times 700, 300
    // and 500 choose 300; times 700, 0 and 500 choose the single fresh entry.
    chosen = &*std::min_element(list.begin(), list.end(),
                                [](const auto& a, const auto& b) { return a.UrgeTime < b.UrgeTime; });
  }
  // 5.
  return std::make_pair(chosen->AppNo, chosen->UrgeTime);
}

// A number not in the list changes no entry and adds none, but isSave still writes the list.
void DataManagerMorvelAppShow::SetInfo(std::uint16_t no, std::uint32_t time, bool isSave) {
  for (auto& e : list)
    if (e.AppNo == no) e.UrgeTime = time;
  if (isSave) Save();
}

void DataManagerMorvelAppShow::SetInfoDefault(bool isSave) {
  // Zero marks every entry as never urged, so the choice goes by priority again.
  for (auto& e : list) e.UrgeTime = 0;
  if (isSave) Save();
}

void DataManagerMorvelAppShow::Save() {
  PlayerSaveDataStructureMorvelAppArray doc;
  doc.MorvelAppsUrgeInfoArray = list;
  SaveManager::Instance().SaveString(SaveKeyDefine::KEY_PLAYER_CHECK_MORVEL_APP, doc.ToJsonText());
}

}  // namespace Common
