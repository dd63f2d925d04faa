#pragma once
// When the player was last urged to each of our promoted apps, and which app to urge next. The list is
// rebuilt from the store and the master table at each home start and saved with the next recommendation.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "economy/promo/PlayerSaveDataStructureMorvelApp.h"
#include "framework/scene/SingletonBase.h"

namespace Common {

class DataManagerMorvelAppShow : public CommonMorvel::SingletonBase<DataManagerMorvelAppShow> {
 public:
  static constexpr const char* NoAppInfoError = "アプリ情報が無いのに取得しようとしている";
  static constexpr const char* DamagedSaveError = "アプリのおすすめ記録が壊れているので空の記録から始めます：";

  std::vector<PlayerSaveDataStructureMorvelApp> list;

  // Reads the master table and the saved list: saved entries of apps that are not promoted any more are
  // dropped, promoted apps without an entry are added as never urged. A damaged saved list is logged and
  // read as empty. Nothing is written here.
  void LoadSaveData();
  bool HasData() const { return !list.empty(); }
  // (app number, urge time) of the app to urge next: among several never urged the one first by
  // priority, else the one urged longest ago. None, with an error line, when the list is empty.
  std::optional<std::pair<std::uint16_t, std::uint32_t>> GetUrgeAppInfo() const;
  void SetInfo(std::uint16_t no, std::uint32_t time, bool isSave);
  void SetInfoDefault(bool isSave);
  void Save();
};

}  // namespace Common
