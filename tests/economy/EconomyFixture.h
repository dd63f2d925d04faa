#pragma once
// A headless home field for the economy tests: a store on disk, a device clock that follows game time
// from a set moment, seeded random numbers, the snow field with the floor below, filled pools and the
// meal, coin and dropping managers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/login/PlayerLoginDateTimeManager.h"
#include "economy/money/MoneyManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Ground.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/PrefsStore.h"
#include "framework/pool/PoolManager.h"
#include "framework/save/SaveManager.h"
#include "framework/time/TimeManager.h"
#include "framework/utility/RandomManager.h"
#include "simulation/field/FieldItems.h"
#include "simulation/field/MealManager.h"
#include "simulation/field/MoneyWrite.h"
#include "simulation/field/ProductManager.h"
#include "simulation/field/UnchiManager.h"
#include "tests/platform/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace waddle::test {

inline engine::SystemTime at(const char* local) { return *engine::DeviceClock::parse(local); }

// Singletons and the store of one test, put back afterwards.
class EconomyServices {
 public:
  EconomyServices() {
    engine::Log::setConsole(false);
    resetSingletons();
    open();
    auto& clock = engine::DeviceClock::instance();
    clock.setGameTimeSource([] { return engine::World::current().time().time; });
    clock.setFollowingGameTime(at("2026-05-05T10:00:00"));
    engine::Random::seed(20260505);
  }
  ~EconomyServices() {
    engine::PrefsStore::setCurrent(nullptr);
    auto& clock = engine::DeviceClock::instance();
    clock.useRealTime();
    clock.setGameTimeSource(nullptr);
    resetSingletons();
  }
  EconomyServices(const EconomyServices&) = delete;
  EconomyServices& operator=(const EconomyServices&) = delete;

  void open() { ASSERT_EQ(engine::PrefsStore::openCurrent(dir.path()), std::nullopt); }
  // The game starting again on the same data dir: what was not written is gone.
  void restart() {
    engine::PrefsStore::setCurrent(nullptr);
    resetSingletons();
    open();
  }
  // What the file holds right now, read by a second store.
  std::optional<int> diskInt(std::string_view key) const {
    auto opened = engine::PrefsStore::open(dir.path() / "prefs.sqlite3");
    auto& store = *std::get<std::unique_ptr<engine::PrefsStore>>(opened);
    if (auto* v = store.find(key))
      if (auto* n = std::get_if<std::int32_t>(v)) return *n;
    return std::nullopt;
  }
  static void resetSingletons() {
    Common::MoneyManager::ResetInstance();
    Common::PlayerLoginDateTimeManager::ResetInstance();
    CommonMorvel::SaveManager::ResetInstance();
    CommonMorvel::TimeManager::ResetInstance();
    CommonMorvel::RandomManager::ResetInstance();
  }

  TempDir dir;
};

// How many times the normal balance was written by the meal and coin batching.
inline int balanceWrites() {
  int n = 0;
  for (auto& t : engine::Log::texts())
    if (t.starts_with(HomeScene::MoneyWrite::LogHead)) ++n;
  return n;
}

class FieldFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    services = std::make_unique<EconomyServices>();
    engine::createGround();
    auto& home = engine::SceneObject::create("Home");
    poolManager =
        &engine::SceneObject::create("PoolManager", &home.transform()).addComponent<CommonMorvel::PoolManager>();
    auto items = HomeScene::FieldItems::Build(home.transform(), *poolManager);
    meals = &items.mealManager;
    products = &items.productManager;
    unchis = &items.unchiManager;
  }
  void TearDown() override {
    WorldFixture::TearDown();
    services.reset();
  }

  // The pools filled and the managers set up, as the home's load routine leaves them.
  void ready(int normalMoney = 100) {
    poolManager->Init([this] { poolsFilled = true; });
    while (!poolsFilled) frames(1);
    meals->Init(poolManager);
    products->Init();
    unchis->Init([this] { ++addUnchiCalls; });
    auto& money = Common::MoneyManager::Instance();
    money.Load();
    money.AddNormalMoney(normalMoney - money.CurrNormalMoney().value(), true);
    engine::Log::clear();
  }

  template <class T>
  std::vector<T*> shown() {
    return world().findAllActive<T>();
  }
  int normal() const { return Common::MoneyManager::Instance().CurrNormalMoney().value(); }

  std::unique_ptr<EconomyServices> services;
  CommonMorvel::PoolManager* poolManager = nullptr;
  HomeScene::MealManager* meals = nullptr;
  HomeScene::ProductManager* products = nullptr;
  HomeScene::UnchiManager* unchis = nullptr;
  bool poolsFilled = false;
  int addUnchiCalls = 0;
};

}  // namespace waddle::test
