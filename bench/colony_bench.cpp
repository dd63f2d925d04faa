// Building a saved colony and saving it, per penguin: Population::Init over a saved colony of N penguins
// (records read and checked, the level table, ghosts of none, pool objects made and set up, the final save),
// and one save of the colony (the JSON text and its durable write to a store file). The store lives in a
// fresh directory under $TMPDIR (or /tmp). The pools start empty and grow, so making the penguin objects is
// part of the build, as it is for a colony larger than the pools' initial sizes.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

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
#include "home/SceneHome.h"
#include "simulation/data/PenguinDataManager.h"
#include "simulation/deadpen/DeadPenManager.h"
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

// Eggs, children and adults in turn, all fed.
void storeColony(int n) {
  bench::storeColony(n, [](int i) {
    const double age = (i % 3 == 0) ? 60 : (i % 3 == 1) ? 60 * 30 : 60 * 24 * 5;
    return PenguinShape{age, 5, 1 + i % 3, i % 3};
  });
}

void setUp() {
  engine::Log::setConsole(false);
  engine::Random::seed(1);
  engine::DeviceClock::instance().setGameTimeSource([] { return 0.0; });
  engine::DeviceClock::instance().setFollowingGameTime(*engine::DeviceClock::parse("2026-03-10T10:00:00"));
  RegisterPenguinTemplates();
}

void BM_BuildSavedColony(benchmark::State& state) {
  setUp();
  StoreDir dir;
  if (!dir.ok()) return state.SkipWithError("cannot open a store");
  const int n = static_cast<int>(state.range(0));
  storeColony(n);
  for (auto _ : state) {
    state.PauseTiming();
    engine::World::reset();
    auto colony = std::make_unique<Colony>();
    if (!colony->missing.empty()) {
      state.SkipWithError(("cannot read the asset " + colony->missing).c_str());
      break;
    }
    state.ResumeTiming();
    colony->population->Init(*colony->pools, nullptr);
    state.PauseTiming();
    if (colony->population->PenguinCount() != n) state.SkipWithError("not every penguin was placed");
    colony.reset();
    engine::World::reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_penguin_us"] =
      benchmark::Counter(static_cast<double>(state.iterations() * n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_BuildSavedColony)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveColony(benchmark::State& state) {
  setUp();
  StoreDir dir;
  if (!dir.ok()) return state.SkipWithError("cannot open a store");
  const int n = static_cast<int>(state.range(0));
  storeColony(n);
  engine::World::reset();
  Colony colony;
  if (!colony.missing.empty()) return state.SkipWithError(("cannot read the asset " + colony.missing).c_str());
  colony.population->Init(*colony.pools, nullptr);
  for (auto _ : state) {
    // A meal moment changes, as when a penguin eats: every save has something new to write.
    auto& first = *colony.dataMan->activePenguinDataList.front();
    first.MealGetTimeStr = fmt::format("timestr2026_3_10_9_{}_0", state.iterations() % 60);
    colony.dataMan->SavePopulationData();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_penguin_us"] =
      benchmark::Counter(static_cast<double>(state.iterations() * n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  engine::World::reset();
}
BENCHMARK(BM_SaveColony)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
