// One frame of the colony's behaviour, per penguin: N adult penguins (half of them hungry) on the physics
// field, each running its decision tick, edge check and action routine, with the physics step included.
// The colony is built and left to settle for 10 s of game time before the frames are measured. 200 is the
// most the home scene's pools hold (50 eggs, 50 children, 100 adults); 1,000 adults overlap on the field.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchColony.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/PrefsStore.h"
#include "framework/pool/PoolManager.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/time/TimeManager.h"
#include "home/HomePhysicsParts.h"
#include "home/SceneHome.h"
#include "simulation/data/PenguinDataManager.h"
#include "simulation/deadpen/DeadPenManager.h"
#include "simulation/field/Product.h"
#include "simulation/level/PenguinLvTable.h"
#include "simulation/penguin/PenguinMatHolder.h"
#include "simulation/penguin/PenguinMatPool.h"
#include "simulation/penguin/PenguinUtil.h"
#include "simulation/population/Population.h"
#include "simulation/population/PopulationDataManager.h"

namespace {

using bench::Colony;
using bench::PenguinShape;
using bench::StoreDir;

using namespace HomeScene;
using CommonMorvel::PooledObjType;
using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;

// Adults that decide and walk, half of them hungry.
void storeColony(int n) {
  bench::storeColony(n, [](int i) { return PenguinShape{60 * 24 * 5, i % 2 ? 60.0 : 5.0, 3, 2}; });
}

void setUp() {
  engine::Log::setConsole(false);
  engine::Random::seed(1);
  engine::DeviceClock::instance().setGameTimeSource([] { return 0.0; });
  engine::DeviceClock::instance().setFollowingGameTime(*engine::DeviceClock::parse("2026-03-10T10:00:00"));
  RegisterPenguinTemplates();
}

void collectCoins() {
  for (Product* coin : engine::World::current().findAllActive<Product>()) coin->Touched();
}

std::vector<double> frameTimes;  // the measured frames of a run, in milliseconds

void BM_BehaviourFrame(benchmark::State& state) {
  setUp();
  StoreDir dir;
  if (!dir.ok()) return state.SkipWithError("cannot open a store");
  const int n = static_cast<int>(state.range(0));
  storeColony(n);
  engine::World::reset();
  {
    Colony colony;
    if (!colony.missing.empty()) return state.SkipWithError(("cannot read the asset " + colony.missing).c_str());
    HomePhysicsParts::Ground();
    colony.population->Init(*colony.pools, nullptr);
    if (colony.population->PenguinCount() != n) return state.SkipWithError("not every penguin was placed");
    for (int i = 0; i < 600; ++i) engine::World::current().runFrame(1.0f / 60);
    // The player picks the coins up every second, so the field does not fill up over a long run and every
    // run measures the same colony.
    collectCoins();
    long frame = 0;
    frameTimes.clear();
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      engine::World::current().runFrame(1.0f / 60);
      frameTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      if (++frame % 60 == 0) {
        state.PauseTiming();
        collectCoins();
        state.ResumeTiming();
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
  // The shared machines this runs on slow down now and then; the median frame and the tenth-fastest
  // frame in a hundred are steadier figures than the mean.
  if (!frameTimes.empty()) {
    std::sort(frameTimes.begin(), frameTimes.end());
    state.counters["frame_median_ms"] = frameTimes[frameTimes.size() / 2];
    state.counters["frame_p10_ms"] = frameTimes[frameTimes.size() / 10];
  }
  state.counters["per_penguin_us"] =
      benchmark::Counter(static_cast<double>(state.iterations() * n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  engine::World::reset();
}
BENCHMARK(BM_BehaviourFrame)->Arg(10)->Arg(100)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
