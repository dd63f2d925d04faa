// 1,000 penguin-sized bodies standing on the field: one physics step plus one sphere overlap of radius 16
// around each body (on the penguins' layer), the load of a colony in which every penguin looks around in
// the same frame. per_body is the whole divided by 1,000.
//   Walking: code moves every body before each step, as walking penguins are moved, so all stay awake.
//   Resting: the bodies have fallen asleep on the field.
//   /1: queries first look for transforms moved since the last look (the default); /0: they trust the step.
// StepOnly and OverlapsOnly time the two halves apart; OverlapsOtherLayer looks for another layer (meals)
// among the same 1,000 penguins, with no meal on the field, and OverlapsMealsAmongPenguins with 20 meals
// created among the penguins (one after every 50), so that every block of colliders holds one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BodyPresets.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Ground.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr int kBodies = 1000;
constexpr int kPenguinLayer = 8;
constexpr int kMealLayer = 9;

struct Colony {
  std::vector<SceneObject*> bodies;
  std::vector<Vec3> home;
  PhysicsWorld* physics = nullptr;
};

// mealEvery > 0: a meal is dropped beside every mealEvery-th penguin as the colony is made.
Colony makeColony(int mealEvery = 0) {
  World::reset();
  createGround();
  Colony c;
  c.physics = &World::current().extension<PhysicsWorld>();
  // The 1,000 spots of a unit grid nearest the centre: a disc of radius about 17.8, 0.3 between bodies.
  std::vector<Vec3> spots;
  for (int i = -19; i <= 19; ++i)
    for (int j = -19; j <= 19; ++j) spots.push_back({static_cast<float>(i), 0.0f, static_cast<float>(j)});
  std::stable_sort(spots.begin(), spots.end(),
                   [](const Vec3& a, const Vec3& b) { return glm::length(a) < glm::length(b); });
  spots.resize(kBodies);
  int made = 0;
  for (const Vec3& p : spots) {
    auto& o = SceneObject::create("Penguin");
    o.setTag("Penguin");
    o.setLayer(kPenguinLayer);
    o.transform().setPosition(p);
    presets::applyStanding(o.addComponent<CapsuleCollider>(), o.addComponent<RigidBody>());
    c.bodies.push_back(&o);
    c.home.push_back(p);
    if (mealEvery > 0 && ++made % mealEvery == 0) {
      auto& meal = SceneObject::create("Meal");
      meal.setLayer(kMealLayer);
      meal.transform().setPosition({p.x + 0.5f, 1.0f, p.z});
      presets::applySmallItem(meal.addComponent<SphereCollider>(), meal.addComponent<RigidBody>());
    }
  }
  for (int i = 0; i < 30; ++i) c.physics->step();  // settle onto the field
  return c;
}

// Walking penguins are moved by code every frame, which keeps every body awake.
void walk(Colony& c, std::int64_t frame) {
  float dx = (frame % 2 == 0) ? 0.05f : -0.05f;
  for (auto* o : c.bodies) {
    Vec3 p = o->transform().position();
    o->transform().setPosition({p.x + dx, p.y, p.z});
  }
}

std::size_t lookAround(Colony& c, std::vector<Collider*>& out) {
  std::size_t seen = 0;
  for (auto* o : c.bodies)
    seen += c.physics->overlapSphere(o->transform().position(), 16.0f, out, layers::mask(kPenguinLayer));
  return seen;
}

void report(benchmark::State& state, std::size_t seen) {
  state.counters["per_body"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBodies,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["found_per_query"] =
      static_cast<double>(seen) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()) * kBodies);
}

void BM_StepAndOverlaps_Walking(benchmark::State& state) {
  Colony c = makeColony();
  c.physics->setAutoSyncTransforms(state.range(0) != 0);
  std::vector<Collider*> out;
  std::size_t seen = 0;
  std::int64_t frame = 0;
  for (auto _ : state) {
    walk(c, frame++);
    c.physics->step();
    seen += lookAround(c, out);
  }
  report(state, seen);
}

void BM_StepAndOverlaps_Resting(benchmark::State& state) {
  Colony c = makeColony();
  c.physics->setAutoSyncTransforms(state.range(0) != 0);
  for (int i = 0; i < 240; ++i) c.physics->step();  // long enough for the bodies to fall asleep
  std::vector<Collider*> out;
  std::size_t seen = 0;
  for (auto _ : state) {
    c.physics->step();
    seen += lookAround(c, out);
  }
  report(state, seen);
}

void BM_StepOnly_Walking(benchmark::State& state) {
  Colony c = makeColony();
  std::int64_t frame = 0;
  for (auto _ : state) {
    walk(c, frame++);
    c.physics->step();
  }
  report(state, 0);
}

void BM_StepOnly_Resting(benchmark::State& state) {
  Colony c = makeColony();
  for (int i = 0; i < 240; ++i) c.physics->step();
  for (auto _ : state) c.physics->step();
  std::size_t asleep = 0;
  for (auto* o : c.bodies) asleep += o->getComponent<RigidBody>()->isSleeping() ? 1 : 0;
  state.counters["asleep"] = static_cast<double>(asleep);
  report(state, 0);
}

void BM_OverlapsOnly(benchmark::State& state) {
  Colony c = makeColony();
  std::vector<Collider*> out;
  std::size_t seen = 0;
  for (auto _ : state) seen += lookAround(c, out);
  report(state, seen);
}

void BM_OverlapsOnly_AfterRest(benchmark::State& state) {
  Colony c = makeColony();
  for (int i = 0; i < 240; ++i) c.physics->step();
  std::vector<Collider*> out;
  std::size_t seen = 0;
  for (auto _ : state) seen += lookAround(c, out);
  report(state, seen);
}

// The commoner query: looking for the few meals on their own layer among 1,000 penguins.
void BM_OverlapsOtherLayer(benchmark::State& state) {
  Colony c = makeColony();
  std::vector<Collider*> out;
  std::size_t seen = 0;
  for (auto _ : state)
    for (auto* o : c.bodies)
      seen += c.physics->overlapSphere(o->transform().position(), 16.0f, out, layers::mask(kMealLayer));
  report(state, seen);
}

void BM_OverlapsMealsAmongPenguins(benchmark::State& state) {
  Colony c = makeColony(50);
  std::vector<Collider*> out;
  std::size_t seen = 0;
  for (auto _ : state)
    for (auto* o : c.bodies)
      seen += c.physics->overlapSphere(o->transform().position(), 16.0f, out, layers::mask(kMealLayer));
  report(state, seen);
}

// The machine is shared: the fastest of several runs is the steadiest figure.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

// Argument: 1 = queries look for moved transforms themselves (the default), 0 = they trust the last step.
BENCHMARK(BM_StepAndOverlaps_Walking)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_StepAndOverlaps_Resting)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_StepOnly_Walking)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_StepOnly_Resting)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_OverlapsOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_OverlapsOnly_AfterRest)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_OverlapsOtherLayer)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_OverlapsMealsAmongPenguins)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK_MAIN();
