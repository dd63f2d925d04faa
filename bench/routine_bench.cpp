// Cost of one frame with many running routines: each waits a frame or a short time, like the penguins'
// decision, edge and action routines.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace {

class Host : public engine::Component {};

engine::Routine everyFrame(int& counter) {
  while (true) {
    ++counter;
    co_await engine::nextFrame();
  }
}

engine::Routine everyTenth(int& counter) {
  while (true) {
    ++counter;
    co_await engine::seconds(0.1);
  }
}

void BM_FrameWithRoutines(benchmark::State& state) {
  engine::World::reset();
  const int routines = static_cast<int>(state.range(0));
  const bool timed = state.range(1) != 0;
  int counter = 0;
  // Spread over objects the way penguins carry them: a few routines per object.
  for (int i = 0; i < routines; i += 4) {
    auto& host = engine::SceneObject::create("host").addComponent<Host>();
    for (int k = 0; k < 4 && i + k < routines; ++k)
      host.startRoutine(timed ? everyTenth(counter) : everyFrame(counter));
  }
  auto& world = engine::World::current();
  for (auto _ : state) world.runFrame(engine::Time::kFixedDelta);
  benchmark::DoNotOptimize(counter);
  // Seconds per routine and frame.
  state.counters["per_routine"] = benchmark::Counter(
      static_cast<double>(routines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  engine::World::reset();
}

BENCHMARK(BM_FrameWithRoutines)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
