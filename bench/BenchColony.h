#pragma once
// What the colony benchmarks share: a store in a fresh temp directory, and the colony's managers placed as
// the home scene places them, with their pools filled.
#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "framework/pool/PoolManager.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/time/TimeManager.h"
#include "home/SceneHome.h"
#include "simulation/data/PenguinDataManager.h"
#include "simulation/deadpen/DeadPenManager.h"
#include "simulation/emotion/PenguinEmotionBase.h"
#include "simulation/field/FieldItems.h"
#include "simulation/level/PenguinLvTable.h"
#include "simulation/penguin/PenguinMatHolder.h"
#include "simulation/penguin/PenguinMatPool.h"
#include "simulation/penguin/PenguinUtil.h"
#include "simulation/population/Population.h"
#include "simulation/population/PopulationDataManager.h"

namespace bench {

using namespace HomeScene;
using CommonMorvel::PooledObjType;
using CommonMorvel::SaveManager;

class StoreDir {
 public:
  StoreDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "waddle-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    path_ = pattern;
    auto opened = engine::PrefsStore::open(path_ / engine::PrefsStore::kFileName);
    if (auto* store = std::get_if<std::unique_ptr<engine::PrefsStore>>(&opened))
      engine::PrefsStore::setCurrent(std::move(*store));
    SaveManager::ResetInstance();
  }
  ~StoreDir() {
    engine::PrefsStore::setCurrent(nullptr);
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  bool ok() const { return !engine::PrefsStore::current().file().empty(); }

 private:
  std::filesystem::path path_;
};

// The colony's managers, as the home scene places them, with the field items' pools.
struct Colony {
  CommonMorvel::PoolManager* pools = nullptr;
  PopulationDataManager* dataMan = nullptr;
  Population* population = nullptr;
  std::string missing;  // the first asset that could not be read; the colony is not built then

  Colony() {
    auto firstPen = PenguinDataAsset::Load("Data/Penguin/FirstPenData");
    auto firstDna = PenguinDnaElementAsset::Load("Data/Penguin/FirstPenDnaElement");
    if (!firstPen || !firstDna) {
      missing = !firstPen ? "Data/Penguin/FirstPenData" : "Data/Penguin/FirstPenDnaElement";
      return;
    }
    auto& o = engine::SceneObject::create("HomeManagers");
    pools = &o.addComponent<CommonMorvel::PoolManager>();
    for (int i = 0; i < 3; ++i) {
      auto type = static_cast<PooledObjType>(i);
      pools->poolSettings.push_back({type, CommonMorvel::PoolDefine::Name(type), 0, -1, "Pool"});
    }
    dataMan = &o.addComponent<PopulationDataManager>();
    auto& penDataMan = o.addComponent<PenguinDataManager>();
    penDataMan.firstPenAsset = *firstPen;
    penDataMan.firstPenDnaElemAsset = *firstDna;
    auto& holder = o.addComponent<PenguinMatHolder>();
    holder.mats = {engine::Material::create(engine::ShaderKind::Standard, {1, 1, 1, 1}, "PenguinStandard"),
                   engine::Material::create(engine::ShaderKind::Toon, {1, 1, 1, 1}, "PenguinToon")};
    o.addComponent<PenguinEmotionBase>().emotionSprites = EmotionSprites();
    population = &o.addComponent<Population>();
    population->populationDataMan = dataMan;
    population->penguinDataMan = &penDataMan;
    population->penguinUtil = &o.addComponent<PenguinUtil>();
    population->penguinMatPool = &o.addComponent<PenguinMatPool>();
    population->deadPenManager = &o.addComponent<DeadPenManager>();
    // Meals, coins and droppings, so that digestion and small coins do their work as in the scene.
    FieldItems::Build(o.transform(), *pools);
    bool filled = false;
    pools->Init([&] { filled = true; });
    while (!filled) engine::World::current().runFrame(1.0f / 60);
  }
};

// A saved colony of n living penguins, each with its own colours, and their level table. `shape(i)` gives
// penguin i's age and time since its last meal (minutes), its level and its form.
struct PenguinShape {
  double ageMinutes, mealAgoMinutes;
  int lv, form;
};
inline void storeColony(int n, const std::function<PenguinShape(int)>& shape) {
  auto& tm = CommonMorvel::TimeManager::Instance();
  PopulationData p;
  PenguinLvTable::ResetInstance();
  PenguinLvTable::Instance().penLvDataList.clear();
  for (int i = 0; i < n; ++i) {
    const PenguinShape s = shape(i);
    PenguinData d(i);
    d.Name = fmt::format("P{}", i);
    float hue = static_cast<float>(i % 37) / 37.0f;
    PenguinDnaElement g({1, 1, 0.73f, 1}, PenguinDataManager::HSVToRGB(hue, 0.4f, 0.9f),
                        PenguinDataManager::HSVToRGB(hue, 0.6f, 0.966f), PenguinDnaSetting::ShaderType::Toon01,
                        0.9f + 0.15f * hue, ProductType::Blue, 1, PenguinHiddenType::Normal, 240, 2400, 30240);
    d.DnaFloatList = g.ToFloatList();
    d.CreatedTimeStr = tm.ToStringForSave(tm.Now().AddMinutes(-s.ageMinutes));
    d.MealGetTimeStr = tm.ToStringForSave(tm.Now().AddMinutes(-s.mealAgoMinutes));
    p.PenguinDatas.push_back(d);
    PenguinLvTable::Instance().penLvDataList.emplace_back(i, s.lv, s.form);
  }
  SaveManager::Instance().SaveString(CommonMorvel::SaveKeyDefine::KEY_POPULATION, p.ToJsonText());
  PenguinLvTable::Instance().Save();
}

}  // namespace bench
