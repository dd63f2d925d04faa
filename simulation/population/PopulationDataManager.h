#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "simulation/data/PenguinDataManager.h"
#include "simulation/population/PopulationData.h"

namespace HomeScene {

// The records that make up the saved colony, and their saving under "key_population".
class PopulationDataManager : public engine::Component {
 public:
  // Every living penguin and every ghost waiting to be reborn. Filled while the colony is built.
  std::vector<PenguinDataPtr> activePenguinDataList;

  // The saved records in order; empty for a new game. A saved text that cannot be read is kept aside in a
  // file and reads as a new game; saving stays possible only if that file could be written.
  std::vector<PenguinDataPtr> LoadPopulationData();
  void SavePopulationData();
  PopulationData GetPopulationData() const;
  // 0 for an empty list, else the largest Id plus 1.
  int GetUniqueId() const;
  void AddDataToList(PenguinDataPtr data);
  void RemoveDataFromList(const PenguinDataPtr& data);
  // Stores an imported colony; the live colony is not touched (the game restarts to read it), and is never
  // saved again over the imported one.
  void SaveTransferedData(const PopulationData& transferedData);

  bool IsSaveLocked() const { return saveLocked_; }

 private:
  bool saveLocked_ = false;
  bool transferSaved_ = false;
};

}  // namespace HomeScene
