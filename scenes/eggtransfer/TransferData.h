#pragma once
// The records that travel in an egg code: one per penguin, only what a reborn egg keeps. The genome goes
// as whole numbers so that the code reads the same on every machine.
#include <string>
#include <vector>

namespace EggTransferScene {

class TransferData {
 public:
  struct PenguinData {
    int Id = 0;
    std::string Name;
    std::vector<int> DnaIntList;
    int LikePenId = -1;
    int HatePenId = -1;
    bool IsMale = true;
    int PartnerId = -1;

    friend bool operator==(const PenguinData&, const PenguinData&) = default;
  };

  struct PopulationData {
    std::vector<PenguinData> PenguinDatas;

    // {"PenguinDatas":[{"Id":..,"Name":..,"DnaIntList":[..],"LikePenId":..,"HatePenId":..,"IsMale":..,
    // "PartnerId":..}]}: members in declaration order, no spaces.
    std::string ToJsonText() const;

    friend bool operator==(const PopulationData&, const PopulationData&) = default;
  };
};

}  // namespace EggTransferScene
