#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/pool/PoolManager.h"
#include "simulation/data/PenguinDataManager.h"
#include "simulation/population/PenNameLabelHooks.h"
#include "simulation/population/PopulationData.h"
#include "simulation/reward/RewardPenDnaBase.h"

namespace HomeScene {

class DeadPenManager;
class Penguin;
class PenguinMatPool;
class PenguinUtil;
class PopulationDataManager;

// The home scene's keeper of the colony: builds it from the save, places penguins on free spots in the form
// their age gives, adds eggs, replaces a penguin whose form has ended, and saves after every change.
class Population : public engine::Component {
 public:
  // Scene references.
  engine::Ref<PopulationDataManager> populationDataMan;
  engine::Ref<PenguinDataManager> penguinDataMan;
  engine::Ref<PenguinUtil> penguinUtil;
  engine::Ref<PenguinMatPool> penguinMatPool;
  engine::Ref<DeadPenManager> deadPenManager;

  // Set by the home controller.
  std::function<void(Penguin&)> cbPenNotActive;
  std::function<void(int, Penguin&)> cbInitSetHat;
  std::function<void(int)> cbRemoveHat;

  // Seconds between tries to show the penguins that the pools could not show.
  static constexpr float WaitingRetryInterval = 3.0f;

  int PenguinCount() const;
  const std::vector<engine::Ref<Penguin>>& PenguinList() const { return penguinList; }
  int GetPenguinNum() const { return PenguinCount(); }

  // Builds the colony; called once, after the pools are filled and the callbacks set.
  void Init(CommonMorvel::PoolManager& poolManager, PenNameLabelHooks* penNameLabelManager);
  void AddPenEgg(Common::RewardPenDnaBase::Type penDnaType);
  // A reward egg in two steps: the record joins the saved colony at once (so a kill loses nothing) and
  // the egg itself appears later, when the reward's dialog has closed.
  PenguinDataPtr RecordPenEgg(Common::RewardPenDnaBase::Type penDnaType);
  void ShowRecordedPenEgg(const PenguinDataPtr& data);
  Penguin* SelectPen(int id) const;
  // Steps through the penguins that wear no hat.
  Penguin* PickupPen(int id, bool isNext) const;
  PopulationData GetPopulationData() const;
  void SaveTranferedPopulationData(const PopulationData& transferedData);

  // Records kept in the saved colony whose penguin the pools could not show yet, oldest first.
  const std::vector<PenguinDataPtr>& WaitingPenDataList() const { return waitingPenDataList; }
  const std::vector<engine::Vec3>& InitPosList() const { return initPosList; }

 private:
  void initPopulation(const std::vector<PenguinDataPtr>& list);
  // The placed penguin, or null when it died or no object could be had.
  Penguin* initPenguin(const PenguinDataPtr& penguinData, const engine::Vec3& position, const engine::Quat& rotation,
                       bool isStartBehave, bool isFadeAppear, bool isPopulationInit, bool isCheckPenDie,
                       bool isAddPenObjectOnly);
  bool isPenDie(const engine::Vec3& position, const PenguinDataPtr& penguinData, bool isPopulationInit);
  void searchFreeInitPos();
  bool isFurnitureBelow(float x, float z) const;
  engine::Vec3 decidePos();
  void onPenChangeType(Penguin& penguin);
  void onPenCrossover(const PenguinDnaElement& childDnaElement);
  void addPenEggReincarnation(PenguinDataPtr inLifePenData, engine::Vec3 position);
  void SavePopulationData();
  void removePenguin(Penguin& penguin);
  void keepWaiting(const PenguinDataPtr& data);
  engine::Routine corPlaceWaiting();
  bool canShow(CommonMorvel::PooledObjType form);
  void placeWaiting();

  // Name labels: the label manager is told about every penguin placed and removed.
  void labelSet(Penguin& penguin);
  void labelRemove(Penguin& penguin);
  void labelsDisplay();
  void labelUpdate(Penguin& penguin);

  engine::Ref<CommonMorvel::PoolManager> poolMan;
  // Whether the labels are still there (they belong to the same scene, but go in their own order).
  PenNameLabelHooks* labels();
  PenNameLabelHooks* penNameLabelMan = nullptr;
  std::weak_ptr<const void> penNameLabelLife;
  std::vector<engine::Ref<Penguin>> penguinList;
  std::vector<engine::Vec3> initPosList;
  std::vector<PenguinDataPtr> waitingPenDataList;
  engine::RoutineHandle waitingRoutine;
};

}  // namespace HomeScene
