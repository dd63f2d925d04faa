#pragma once
// Between the game's colony and the transfer records: the records an export carries, the new eggs an
// import makes, and the store as an import leaves it.
#include <optional>
#include <string>

#include "scenes/eggtransfer/TransferData.h"
#include "simulation/population/PopulationData.h"

namespace EggTransferScene {

class TransferImport {
 public:
  // One transfer record per penguin, in the colony's order (getTransferDataJson's records).
  static TransferData::PopulationData ToTransferData(const HomeScene::PopulationData& populationData);
  // The transfer JSON of a colony.
  static std::string getTransferDataJson(const HomeScene::PopulationData& populationData);
  // The egg code of a colony.
  static std::string getExportCode(const HomeScene::PopulationData& populationData);
  // Every carried penguin as a new egg: born now, its last meal an hour ago, no hat, no parents' names.
  static HomeScene::PopulationData ToPopulationData(const TransferData::PopulationData& transferData);

  // The owned items as an import leaves them: no hat is worn by anyone (the penguins it named are gone), so
  // each item that named one is back in the box. Stored items that cannot be read are left as they are.
  static void ResetItemRelation();
  // Stores an imported colony the way the home does after the confirmation, in one write: the colony, an
  // empty level table and the items taken off the penguins. The error when the store could not be written
  // (the store on the disk then stays as it was).
  static std::optional<std::string> StoreImportedColony(const HomeScene::PopulationData& populationData);
};

}  // namespace EggTransferScene
