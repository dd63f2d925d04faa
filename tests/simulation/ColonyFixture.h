/*
 * Builds a small colony in stages for the tests derived from it. makeColony() creates and wires
 * the managers, saveColony() writes penguin records to the save, and build() fills the pools and
 * lets Population start from that save. The order matters: makeColony() sets the pointers the
 * other steps use, and records have to be saved before build() to be loaded by it. Afterwards the
 * save, the penguins on show and the ghosts can be read back and compared.
 */
#pragma once
// The colony's managers on one object, as the home scene places them, with pools the test sizes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "framework/pool/PoolManager.h"
#include "framework/save/SaveKeyDefine.h"
#include "home/HomePhysicsParts.h"
#include "home/SceneHome.h"
#include "simulation/emotion/PenguinEmotionBase.h"
#include "simulation/data/PenginDataExtend.h"
#include "simulation/data/PenguinDataManager.h"
#include "simulation/deadpen/DeadPenManager.h"
#include "simulation/penguin/Penguin.h"
#include "simulation/penguin/PenguinMatHolder.h"
#include "simulation/penguin/PenguinMatPool.h"
#include "simulation/penguin/PenguinUtil.h"
#include "simulation/population/Population.h"
#include "simulation/population/PopulationDataManager.h"
#include "simulation/reward/RewardPenDnaBase.h"
#include "tests/simulation/SimFixture.h"

namespace waddle::test {

// Initial copies and maximum of one form's pool.
struct PoolSize {
  int pre = 2, max = -1;
};

class ColonyFixture : public SimFixture {
 protected:
  using PooledObjType = CommonMorvel::PooledObjType;

  void SetUp() override {
    SimFixture::SetUp();
    HomeScene::RegisterPenguinTemplates();
  }

  // The managers; call before anything else in a test.
  void makeColony(PoolSize egg = PoolSize{}, PoolSize child = PoolSize{}, PoolSize adult = PoolSize{}) {
    using namespace HomeScene;
    HomePhysicsParts::Ground();
    auto& o = engine::SceneObject::create("HomeManagers");
    pools = &o.addComponent<CommonMorvel::PoolManager>();
    // The index below is cast to PooledObjType, so this order has to match that enumeration's
    // first three values.
    const PoolSize sizes[] = {egg, child, adult};
    for (int i = 0; i < 3; ++i) {
      auto type = static_cast<PooledObjType>(i);
      pools->poolSettings.push_back({type, CommonMorvel::PoolDefine::Name(type), sizes[i].pre, sizes[i].max,
                                     std::string("Pool") + CommonMorvel::PoolDefine::Name(type)});
    }
    dataMan = &o.addComponent<PopulationDataManager>();
    penDataMan = &o.addComponent<PenguinDataManager>();
    // Each loaded preset is dereferenced directly, here and in the loop below, so the data files
    // have to be present for makeColony() to work.
    penDataMan->firstPenAsset = *PenguinDataAsset::Load("Data/Penguin/FirstPenData");
    penDataMan->firstPenDnaElemAsset = *PenguinDnaElementAsset::Load("Data/Penguin/FirstPenDnaElement");
    auto& rewards = o.addComponent<Common::RewardPenDnaBase>();
    // Filled in the order of Type, so that a preset's slot number equals the value of its type.
    for (int t = 0; t < Common::RewardPenDnaBase::TypeCount; ++t)
      rewards.dnaAssets.push_back(*PenguinDnaElementAsset::Load(
          Common::RewardPenDnaBase::AssetPath(static_cast<Common::RewardPenDnaBase::Type>(t))));
    util = &o.addComponent<PenguinUtil>();
    matPool = &o.addComponent<PenguinMatPool>();
    auto& holder = o.addComponent<PenguinMatHolder>();
    holder.mats = {engine::Material::create(engine::ShaderKind::Standard, {1, 1, 1, 1}, "PenguinStandard"),
                   engine::Material::create(engine::ShaderKind::Toon, {1, 1, 1, 1}, "PenguinToon")};
    o.addComponent<PenguinEmotionBase>().emotionSprites = EmotionSprites();
    deadPens = &o.addComponent<DeadPenManager>();
    population = &o.addComponent<Population>();
    // Population reaches the other managers through these fields, so they are all set before the
    // frame at the end runs.
    population->populationDataMan = dataMan;
    population->penguinDataMan = penDataMan;
    population->penguinUtil = util;
    population->penguinMatPool = matPool;
    population->deadPenManager = deadPens;
    frames(1);
  }

  // Fills the pools the way the home scene does, then builds the colony from the save.
  void build() {
    // Init() reports through the callback, possibly several frames later. The limit of 400 frames
    // turns a pool that never fills into a failed test instead of an endless loop.
    bool filled = false;
    pools->Init([&] { filled = true; });
    for (int i = 0; i < 400 && !filled; ++i) frames(1);
    // A failed ASSERT leaves build() here, so Population is never started on half-filled pools. It
    // doesn't end the calling test by itself.
    ASSERT_TRUE(filled);
    population->Init(*pools, nullptr);
  }

  // A record of the given age in minutes (with the first penguin's durations unless given) whose last meal
  // was `mealAgo` minutes ago.
  HomeScene::PenguinDataPtr record(int id, double ageMinutes, double mealAgo = 10, float toChild = 240,
                                   float toAdult = 2400, float toDie = 30240) const {
    // The default durations are 4 hours, 40 hours and 21 days in minutes. So record(0, 60) is
    // still an egg, while a record three days old (4320 minutes) is an adult.
    auto d = std::make_shared<HomeScene::PenguinData>(id);
    d->Name = "P" + std::to_string(id);
    HomeScene::PenguinDnaElement g({1, 1, 0.73f, 1}, {0.6f, 0.6f, 0.6f, 1}, {0.3f, 0.3f, 0.3f, 1},
                                   HomeScene::PenguinDnaSetting::ShaderType::Toon01, 1.0f, HomeScene::ProductType::Blue,
                                   1, HomeScene::PenguinHiddenType::Normal, toChild, toAdult, toDie);
    d->DnaFloatList = g.ToFloatList();
    auto& tm = CommonMorvel::TimeManager::Instance();
    // Both times are counted back from the game's clock and stored in the save's own text form.
    // The clock therefore has to stand where the test wants it before the record is made.
    d->CreatedTimeStr = tm.ToStringForSave(tm.Now().AddMinutes(-ageMinutes));
    d->MealGetTimeStr = tm.ToStringForSave(tm.Now().AddMinutes(-mealAgo));
    return d;
  }

  void saveColony(const std::vector<HomeScene::PenguinDataPtr>& records) {
    HomeScene::PopulationData p;
    // The records are copied, so changing one afterwards doesn't touch the save.
    for (auto& r : records) p.PenguinDatas.push_back(*r);
    save().SaveString(CommonMorvel::SaveKeyDefine::KEY_POPULATION, p.ToJsonText());
  }

  // Text that can't be parsed fails the test with the parser's message, but an empty colony is
  // returned, so the caller can carry on.
  HomeScene::PopulationData savedColony() {
    std::string error;
    auto p = HomeScene::PopulationData::FromJsonText(save().LoadString(CommonMorvel::SaveKeyDefine::KEY_POPULATION), error);
    EXPECT_TRUE(p) << error;
    return p ? *p : HomeScene::PopulationData{};
  }
  std::vector<int> savedIds() {
    std::vector<int> out;
    for (auto& d : savedColony().PenguinDatas) out.push_back(d.Id);
    return out;
  }
  // Skips empty entries and penguins whose object is inactive, so a penguin may be in the save and
  // still be absent here.
  std::vector<int> shownIds() const {
    std::vector<int> out;
    for (auto& p : population->PenguinList())
      if (p && p->object().activeSelf()) out.push_back(p->OwnData()->Id);
    return out;
  }
  // Searches the whole world instead of asking DeadPenManager, and leaves out ghosts already
  // marked as destroyed.
  static std::vector<HomeScene::DeadPen*> ghosts() {
    std::vector<HomeScene::DeadPen*> out;
    for (auto* g : engine::World::current().findAllActive<HomeScene::DeadPen>())
      if (!g->object().destroyed()) out.push_back(g);
    return out;
  }

  // The components belong to the scene object made in makeColony(). These pointers are null until
  // then and own nothing.
  CommonMorvel::PoolManager* pools = nullptr;
  HomeScene::PopulationDataManager* dataMan = nullptr;
  HomeScene::PenguinDataManager* penDataMan = nullptr;
  HomeScene::PenguinUtil* util = nullptr;
  HomeScene::PenguinMatPool* matPool = nullptr;
  HomeScene::DeadPenManager* deadPens = nullptr;
  HomeScene::Population* population = nullptr;
};

}  // namespace waddle::test
