#pragma once
// A fresh headless world with a memory-only store, a data dir of its own, a seeded random source and a
// device clock that stands still at a moment the test moves.
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/PrefsStore.h"
#include "framework/save/SaveManager.h"
#include "framework/time/TimeManager.h"
#include "framework/utility/RandomManager.h"
#include "simulation/level/PenguinLvTable.h"
#include "tests/platform/TempDir.h"
#include "tests/save/Scopes.h"
#include "tests/support/WorldFixture.h"

namespace waddle::test {

class SimFixture : public WorldFixture {
 protected:
  // 10 March 2026, 10:00:00 local time (ctest runs with TZ=UTC).
  static engine::SystemTime start() { return *engine::DeviceClock::parse("2026-03-10T10:00:00"); }

  void SetUp() override {
    WorldFixture::SetUp();
    clock = std::make_unique<FixedClockScope>(start());
    now = start();
    engine::PrefsStore::setCurrent(std::make_unique<engine::PrefsStore>());
    oldDataDir = engine::DataDir::path();
    engine::DataDir::setPath(dir.path());
    CommonMorvel::SaveManager::ResetInstance();
    CommonMorvel::TimeManager::ResetInstance();
    CommonMorvel::RandomManager::ResetInstance();
    HomeScene::PenguinLvTable::ResetInstance();
    engine::Random::seed(7);
  }
  void TearDown() override {
    WorldFixture::TearDown();
    HomeScene::PenguinLvTable::ResetInstance();
    CommonMorvel::SaveManager::ResetInstance();
    engine::PrefsStore::setCurrent(nullptr);
    engine::DataDir::setPath(oldDataDir);
    clock.reset();
  }

  // Moves the device clock on (the game time stands still).
  void advance(std::chrono::seconds by) {
    now += by;
    clock->set(now);
  }
  void setClock(engine::SystemTime at) {
    now = at;
    clock->set(now);
  }

  // Whether any captured log line contains the text.
  static bool logHas(std::string_view part) {
    for (const auto& l : engine::Log::lines())
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  static CommonMorvel::SaveManager& save() { return CommonMorvel::SaveManager::Instance(); }

  TempDir dir;
  std::unique_ptr<FixedClockScope> clock;
  engine::SystemTime now;
  std::filesystem::path oldDataDir;
};

}  // namespace waddle::test
