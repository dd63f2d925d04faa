/*
 * Turns the colony's saved records into pooled penguin objects and keeps both in step. Loading,
 * eggs, form changes, rebirths and retries all go through initPenguin, which gives each penguin
 * callbacks leading back here. Records live in populationDataMan's active list and objects in
 * penguinList, so a record can exist without an object: as a ghost, or waiting in
 * waitingPenDataList until a routine can place it. Init has to run first, since it supplies the
 * pools and the labels.
 */
#include "simulation/population/Population.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "framework/utility/RandomManager.h"
#include "home/HomeSetting.h"
#include "simulation/data/PenginDataExtend.h"
#include "simulation/deadpen/DeadPenManager.h"
#include "simulation/level/PenguinLvTable.h"
#include "simulation/penguin/Penguin.h"
#include "simulation/penguin/PenguinMatPool.h"
#include "simulation/penguin/PenguinUtil.h"
#include "simulation/population/PopulationDataManager.h"

namespace HomeScene {

using Common::RewardPenDnaBase;
using CommonMorvel::PooledObjType;
using CommonMorvel::RandomManager;

namespace {
engine::Quat heading(float degrees) { return engine::math::angleAxis(degrees, engine::math::up); }
const engine::Quat kDefaultRotation{1, 0, 0, 0};
}  // namespace

// Entries can refer to penguins that are gone, so the size of the list would count too many.
int Population::PenguinCount() const {
  return static_cast<int>(std::count_if(penguinList.begin(), penguinList.end(), [](auto& p) { return p.alive(); }));
}

void Population::SavePopulationData() {
  if (populationDataMan) populationDataMan->SavePopulationData();
}

void Population::Init(CommonMorvel::PoolManager& poolManager, PenNameLabelHooks* penNameLabelManager) {
  // 1.
  if (deadPenManager)
    deadPenManager->Init([this](PenguinDataPtr data, engine::Vec3 at) { addPenEggReincarnation(std::move(data), at); });
  // 2.
  poolMan = &poolManager;
  // Loading only returns the records. They enter the active list one by one as initPenguin handles
  // them.
  std::vector<PenguinDataPtr> list = populationDataMan->LoadPopulationData();
  // 3.
  PenguinLvTable::Instance().Init();
  PenguinLvTable::Instance().CheckNotExistPenId(list);
  // 4.
  penNameLabelMan = penNameLabelManager;
  // Taken before the colony is built, because initPenguin already sets labels and labels() answers
  // null while the token is empty or expired.
  penNameLabelLife = penNameLabelManager ? penNameLabelManager->HooksLifeToken() : std::weak_ptr<const void>();
  initPopulation(list);
  waitingRoutine.stop();
  waitingRoutine = startRoutine(corPlaceWaiting());
}

void Population::initPopulation(const std::vector<PenguinDataPtr>& list) {
  // The list is empty for a missing, empty or unreadable save alike, and each of these starts with
  // one new penguin.
  if (list.empty()) {
    engine::Log::info("初回ログイン");
    auto first = penguinDataMan->LoadFirstGamePenguinData(populationDataMan->GetUniqueId());
    initPenguin(first, {0, 0, 0}, kDefaultRotation, true, true, true, true, false);
  } else {
    engine::Log::info("2回目以降ログイン");
    searchFreeInitPos();
    for (const auto& data : list) {
      engine::Vec3 pos = decidePos();
      float deg = static_cast<float>(RandomManager::Instance().IntRandomRangeIncludeMax(0, 360));
      // Behaviour is not started yet: the loop below does that once the whole list has been
      // placed.
      initPenguin(data, pos, heading(deg), false, true, true, true, false);
    }
    // Ghosts are not in penguinList, so a colony of ghosts alone gets this egg as well. Records
    // waiting for an object count as survivors and prevent it.
    if (PenguinCount() == 0 && waitingPenDataList.empty()) {
      engine::Log::info("全員死んでしまったので、レアペンを置く");
      AddPenEgg(RewardPenDnaBase::Type::Normal_RareS);
    } else {
      for (auto& p : penguinList)
        if (p) p->StartBehave();
    }
  }
  // Done once for the whole colony, since initPenguin skips both the label display and the save
  // while isPopulationInit is set.
  labelsDisplay();
  SavePopulationData();
  PenguinLvTable::Instance().Save();
}

// Places one record as a penguin, in the form its age gives. isPopulationInit leaves saving and
// label display to the caller. isAddPenObjectOnly is for a record that needs no adding to the
// active list. isCheckPenDie is false where the caller has just made that check itself, as
// onPenChangeType does, or places an egg.
Penguin* Population::initPenguin(const PenguinDataPtr& penguinData, const engine::Vec3& position,
                                 const engine::Quat& rotation, bool isStartBehave, bool isFadeAppear,
                                 bool isPopulationInit, bool isCheckPenDie, bool isAddPenObjectOnly) {
  // 1.
  PenginDataExtend::DebugLog(*penguinData);
  // 2.
  if (isCheckPenDie && isPenDie(position, penguinData, isPopulationInit)) return nullptr;
  // 3.
  PooledObjType form =
      penguinUtil->GetPenguinType(PenginDataExtend::CreatedTime(*penguinData), PenginDataExtend::RestoreDnaElement(*penguinData));
  engine::SceneObject* obj = poolMan ? poolMan->GetPooledObject(form) : nullptr;
  Penguin* penguin = obj ? obj->getComponent<Penguin>() : nullptr;
  if (!penguin) {
    // No object to show it with: the record stays in the saved colony and the penguin is shown as soon as
    // an object of its form is free.
    engine::Log::warning("ペンギンを表示できないので、後で表示します ID:" + std::to_string(penguinData->Id) + " " +
                         penguinData->Name);
    // An object-only call leaves the list alone. Otherwise the record is looked for first, so that
    // it is not saved twice.
    auto& list = populationDataMan->activePenguinDataList;
    if (!isAddPenObjectOnly && std::find(list.begin(), list.end(), penguinData) == list.end())
      populationDataMan->AddDataToList(penguinData);
    keepWaiting(penguinData);
    if (!isPopulationInit) SavePopulationData();
    return nullptr;
  }
  // 4.
  penguin->transform().setPosition(position);
  // 5.
  int lv = PenguinLvTable::Instance().GetLv(penguinData->Id, form, !isPopulationInit);
  // 6.
  engine::Ref<Population> self(this);
  // The callbacks hold a Ref and test it before use, so a penguin that calls after this component
  // is gone does nothing.
  penguin->Init(
      form, penguinData, lv, rotation, *penguinMatPool, *penguinUtil,
      [self](Penguin& p) {
        if (self) self->onPenChangeType(p);
      },
      [self](const PenguinDnaElement& child) {
        if (self) self->onPenCrossover(child);
      },
      [self] {
        if (self) self->SavePopulationData();
      },
      [self](Penguin& p) {
        if (self) self->labelUpdate(p);
      },
      isFadeAppear);
  // 7.
  if (penguinData->ItemId != -1 && cbInitSetHat) cbInitSetHat(penguinData->ItemId, *penguin);
  // 8.
  penguinList.emplace_back(penguin);
  // Has to come before the save in the next step, which writes the active list and would otherwise
  // miss this record.
  if (!isAddPenObjectOnly) populationDataMan->AddDataToList(penguinData);
  // 9.
  if (!isPopulationInit) SavePopulationData();
  // 10.
  if (isStartBehave) penguin->StartBehave();
  // 11.
  labelSet(*penguin);
  if (!isPopulationInit) labelsDisplay();
  return penguin;
}

// Old age is tested before hunger, so a penguin that meets both limits goes the way of rebirth.
// Old age keeps the record in the active list for the ghost, while hunger gives up the record and
// its level data.
bool Population::isPenDie(const engine::Vec3& position, const PenguinDataPtr& penguinData, bool isPopulationInit) {
  const auto created = PenginDataExtend::CreatedTime(*penguinData);
  const auto dna = PenginDataExtend::RestoreDnaElement(*penguinData);
  const std::string who = std::to_string(penguinData->Id) + " " + penguinData->Name;
  if (penguinUtil->IsDeath(created, dna)) {
    engine::Log::warning("寿命により死んでます ID:" + who);
    // While the colony is being built the record is not in the active list yet, and without this
    // the ghost would be missing from the next save. Later on it is there already.
    if (isPopulationInit) populationDataMan->AddDataToList(penguinData);
    // Called before ItemId is cleared, as it needs the old value. It also receives -1 when no hat
    // was worn.
    if (cbRemoveHat) cbRemoveHat(penguinData->ItemId);
    // The hat came off with death: a ghost that waits to rise must not hold on to an item that is back
    // in the box (and may be worn by another penguin before the next start).
    penguinData->ItemId = -1;
    if (deadPenManager) deadPenManager->CreateDeadPenReincarnation(position, penguinData);
    return true;
  }
  if (penguinUtil->IsDeathByHungry(PenginDataExtend::MealGetTime(*penguinData))) {
    engine::Log::warning("空腹により死んでます ID:" + who);
    if (cbRemoveHat) cbRemoveHat(penguinData->ItemId);
    penguinData->ItemId = -1;
    // During the build a starved penguin's record has not been added, so leaving it out is enough.
    if (!isPopulationInit) populationDataMan->RemoveDataFromList(penguinData);
    PenguinLvTable::Instance().RemoveData(penguinData->Id);
    if (deadPenManager) deadPenManager->CreateDeadPen(position, penguinData);
    return true;
  }
  return false;
}

// Collects the spots of a 10 by 10 grid that have no furniture, for decidePos to draw from.
void Population::searchFreeInitPos() {
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      // Index 0 gives -12.6 and index 9 gives 2.8 * 9 - 12.6 = 12.6, so the grid is centred on the
      // origin.
      const float x = 2.8f * static_cast<float>(j) - 12.6f;
      const float z = 2.8f * static_cast<float>(i) - 12.6f;
      if (!isFurnitureBelow(x, z)) initPosList.emplace_back(x, 0.0f, z);
    }
  }
}

// Draws a random free spot and takes it off the list, so that no spot is given out twice. When
// none is left, or the grid was not searched as on a first start, it gives a random point at
// height 8 without testing for furniture.
engine::Vec3 Population::decidePos() {
  auto& rnd = RandomManager::Instance();
  if (!initPosList.empty()) {
    int k = rnd.IntRandomRange(0, static_cast<int>(initPosList.size()));
    engine::Vec3 p = initPosList[static_cast<std::size_t>(k)];
    initPosList.erase(initPosList.begin() + k);
    return p;
  }
  float x = rnd.FloatRandomRange(-10.0f, 10.0f);
  float z = rnd.FloatRandomRange(-10.0f, 10.0f);
  return {x, 8.0f, z};
}

void Population::AddPenEgg(RewardPenDnaBase::Type penDnaType) {
  // The id is one above the highest in the active list, so this record has to join that list
  // before the next id is asked for.
  auto data = penguinDataMan->LoadPenguinDataWithDna(populationDataMan->GetUniqueId(), penDnaType);
  initPenguin(data, decidePos(), kDefaultRotation, true, true, false, false, false);
}

PenguinDataPtr Population::RecordPenEgg(RewardPenDnaBase::Type penDnaType) {
  auto data = penguinDataMan->LoadPenguinDataWithDna(populationDataMan->GetUniqueId(), penDnaType);
  populationDataMan->AddDataToList(data);
  SavePopulationData();
  return data;
}

void Population::ShowRecordedPenEgg(const PenguinDataPtr& data) {
  if (!data) return;
  auto& list = populationDataMan->activePenguinDataList;
  if (std::find(list.begin(), list.end(), data) == list.end()) return;  // gone meanwhile (a new colony)
  for (const auto& p : penguinList)
    if (p && p->OwnData() == data) return;  // already shown
  // Object only, because RecordPenEgg has already put the record in the active list.
  initPenguin(data, decidePos(), kDefaultRotation, true, true, false, false, true);
}

void Population::removePenguin(Penguin& penguin) {
  // Comes first because the label is found through the penguin's own record.
  labelRemove(penguin);
  // Entries whose penguin is already gone are cleared out in the same pass.
  penguinList.erase(std::remove_if(penguinList.begin(), penguinList.end(),
                                   [&](const engine::Ref<Penguin>& p) { return !p || p.get() == &penguin; }),
                    penguinList.end());
}

// Handles a penguin whose form has ended. A pooled object shows one form, so the old object is
// switched off and the same record is placed again with an object of the form its age now gives.
// Position and body rotation carry over, and a penguin found dead is not placed again.
void Population::onPenChangeType(Penguin& penguin) {
  // 1.
  if (cbPenNotActive) cbPenNotActive(penguin);
  // 2.
  PenguinDataPtr data = penguin.OwnData();
  // Record, position and rotation are read while the object is still active, as they are needed
  // after it has been switched off.
  const engine::Vec3 position = penguin.transform().position();
  const bool died = isPenDie(position, data, false);
  // 3.
  const engine::Quat rotation = penguin.BodyRotation();
  penguin.object().setActive(false);
  // 4. and 5.
  removePenguin(penguin);
  if (died) {
    // A death of hunger has taken the record out of the list: the save must say so too, or the penguin
    // would die a second time at the next start.
    SavePopulationData();
    return;
  }
  // initPenguin adds the record again below, so it would be listed twice if it stayed. The record
  // moves to the end of the list by this.
  populationDataMan->RemoveDataFromList(data);
  // No fade, since the penguin was visible a moment ago, and no death check, since isPenDie has
  // just answered.
  initPenguin(data, position, rotation, true, false, false, false, false);
}

void Population::onPenCrossover(const PenguinDnaElement&) {
  // A child genome adds no penguin to the colony.
}

void Population::addPenEggReincarnation(PenguinDataPtr inLifePenData, engine::Vec3 position) {
  engine::Log::warning("生前のデータをロード");
  auto data = penguinDataMan->LoadPenguinDataWithInLifeData(std::move(inLifePenData));
  // The last flag leaves the active list as it is: isPenDie kept the record there when the penguin
  // died of old age.
  initPenguin(data, position, kDefaultRotation, true, true, false, false, true);
}

Penguin* Population::SelectPen(int id) const {
  for (auto& p : penguinList)
    if (p && p->OwnData()->Id == id) return p.get();
  return nullptr;
}

// Gives the neighbour of the penguin with this id among those without a hat, in list order and
// wrapping at both ends. Null means that every penguin wears one.
Penguin* Population::PickupPen(int id, bool isNext) const {
  std::vector<Penguin*> hatless;
  for (auto& p : penguinList)
    if (p && p->OwnData()->ItemId == -1) hatless.push_back(p.get());
  if (hatless.empty()) return nullptr;
  auto it = std::find_if(hatless.begin(), hatless.end(), [&](Penguin* p) { return p->OwnData()->Id == id; });
  // An unknown id, or one whose penguin wears a hat, starts at the first.
  if (it == hatless.end()) return hatless.front();
  const int n = static_cast<int>(hatless.size());
  const int k = static_cast<int>(it - hatless.begin());
  // Adding n keeps the step back from going negative: with three penguins, one back from 0 is (0 -
  // 1 + 3) % 3 = 2, the last.
  return hatless[static_cast<std::size_t>(isNext ? (k + 1 + n) % n : (k - 1 + n) % n)];
}

PopulationData Population::GetPopulationData() const { return populationDataMan->GetPopulationData(); }

void Population::SaveTranferedPopulationData(const PopulationData& transferedData) {
  populationDataMan->SaveTransferedData(transferedData);
}

// A record is listed once at most, or a later retry could place two objects for it.
void Population::keepWaiting(const PenguinDataPtr& data) {
  if (std::find(waitingPenDataList.begin(), waitingPenDataList.end(), data) == waitingPenDataList.end())
    waitingPenDataList.push_back(data);
}

// Asks beforehand whether the form's pool has a free object or may still grow, so that
// placeWaiting can pass over a record without the warning initPenguin would log.
bool Population::canShow(PooledObjType form) {
  if (!poolMan) return false;
  CommonMorvel::Pool* pool = poolMan->FindPool(form);
  if (!pool) return false;
  if (pool->GetFreeObject()) return true;
  // A countMax of -1 means no limit. With a limit of 5, a pool holding 5 objects and none free
  // answers false.
  for (const auto& setting : poolMan->poolSettings)
    if (setting.pooledObjType == form) return setting.countMax == -1 || pool->GetObjCountInPool() < setting.countMax;
  return false;
}

// Tries each waiting record once. The form is worked out anew, since the penguin may have grown
// while it waited.
void Population::placeWaiting() {
  // Moved out first, because both this loop and initPenguin can put records back on
  // waitingPenDataList during the pass.
  auto waiting = std::move(waitingPenDataList);
  waitingPenDataList.clear();
  for (const PenguinDataPtr& data : waiting) {
    auto& list = populationDataMan->activePenguinDataList;
    if (std::find(list.begin(), list.end(), data) == list.end()) continue;  // gone meanwhile
    PooledObjType form =
        penguinUtil->GetPenguinType(PenginDataExtend::CreatedTime(*data), PenginDataExtend::RestoreDnaElement(*data));
    if (!canShow(form)) {
      waitingPenDataList.push_back(data);  // asked again without a fresh warning
      continue;
    }
    // Death is checked because age and hunger run on while a record waits. Only the object is
    // added, as the record was found in the active list above.
    initPenguin(data, decidePos(), kDefaultRotation, true, true, false, true, true);
  }
}

// Waits before each look at the list, so the first retry comes one interval after the start, and
// runs until its handle is stopped.
engine::Routine Population::corPlaceWaiting() {
  while (true) {
    co_await engine::seconds(WaitingRetryInterval);
    if (!waitingPenDataList.empty()) placeWaiting();
  }
}

// The labels are held by a plain pointer that says nothing about their life, so the token decides
// whether it may be used. The label helpers below go through here and do nothing once the labels
// are gone.
PenNameLabelHooks* Population::labels() {
  return penNameLabelMan && !penNameLabelLife.expired() ? penNameLabelMan : nullptr;
}

void Population::labelSet(Penguin& penguin) {
  if (auto* l = labels()) l->SetLabelInfo(penguin);
}
void Population::labelRemove(Penguin& penguin) {
  if (auto* l = labels(); l && penguin.OwnData()) l->RemoveLabel(penguin.OwnData()->Id);
}
void Population::labelsDisplay() {
  if (auto* l = labels()) l->DisplayLabelsByDispType();
}
void Population::labelUpdate(Penguin& penguin) {
  if (auto* l = labels()) l->UpdateLabel(penguin);
}

bool Population::isFurnitureBelow(float x, float z) const {
  // Sweeps a sphere from height 10 down to -5, past the spots at height 0. Its radius of 1.4 is
  // half the grid step, so the areas tested for neighbouring spots touch but do not overlap.
  return engine::Physics::sphereCast({x, 10.0f, z}, 1.4f, {0, -1, 0}, 15.0f,
                                     engine::layers::mask(HomeSetting::ObjectLayer::Furniture))
      .has_value();
}

}  // namespace HomeScene
