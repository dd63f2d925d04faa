#pragma once
#include <vector>

#include "framework/pool/PoolDefine.h"
#include "framework/scene/SingletonBase.h"
#include "simulation/data/PenguinDataManager.h"
#include "simulation/level/PenguinLvData.h"

namespace HomeScene {

// Each penguin's level, kept apart from the records under "key_population_lv_table": 1 when first seen,
// one more each time the penguin is placed in a later growth form, across rebirths.
class PenguinLvTable : public CommonMorvel::SingletonBase<PenguinLvTable> {
 public:
  std::vector<PenguinLvData> penLvDataList;

  // Reads the saved table; an unreadable one is kept aside in a file and reads as empty.
  void Init();
  // Drops the entries of penguins not in the list, but only when the table has more entries than the list.
  void CheckNotExistPenId(const std::vector<PenguinDataPtr>& penDataList);
  int GetLv(int penId, CommonMorvel::PooledObjType penType, bool isSave);
  void RemoveData(int penId);
  void Save();
  // Stores an empty table; the list in memory stays until the next Init.
  void Reset();

 private:
  bool saveLocked_ = false;
};

}  // namespace HomeScene
