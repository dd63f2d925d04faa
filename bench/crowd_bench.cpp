// The physics' own pass for contacts among standing bodies, alone, on the field (radius 18.7). /1000:
// 1,000 egg-sized capsules (radius 0.55, 1.3 tall) filling it side by side, most touching three or four
// others, about the load of the heap that a 1,000-penguin colony makes; /200: 200 adult-sized ones
// (radius 1.1, 2.6 tall) with room to walk. Before each pass the bodies walk a little, as the game moves
// them. per_body is one pass divided by N.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/detail/Crowd.h"

using engine::Vec3;
using engine::detail::CrowdBody;
using engine::detail::CrowdContact;
using engine::detail::CrowdSolver;

namespace {

constexpr float kFieldRadius = 18.7f;

std::vector<CrowdBody> colony(int n, float radius, std::mt19937& random) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<CrowdBody> bodies(n);
  for (CrowdBody& b : bodies) {
    const float r = kFieldRadius * std::sqrt(unit(random)), angle = 6.2831853f * unit(random);
    const Vec3 foot(r * std::cos(angle), 0, r * std::sin(angle));
    b.a = foot + Vec3(0, radius, 0);
    b.b = foot + Vec3(0, radius * 1.36f, 0);
    b.radius = radius;
    b.threshold = 0.026f;
    b.invMass = 1;
    b.linearFactor = Vec3(1);
    b.friction = 0.5f;
    b.layerBit = b.touches = 1u << 8;
  }
  return bodies;
}

// Moves the bodies as a step would: by their speeds and the pass's shifts, held on the field, with a
// fresh little walk for each.
void walk(std::vector<CrowdBody>& bodies, std::mt19937& random) {
  std::uniform_real_distribution<float> speed(-1.0f, 1.0f);
  for (CrowdBody& b : bodies) {
    Vec3 move = b.shift + b.velocity * (1.0f / 60);
    Vec3 foot = b.a + move;
    const float r = std::hypot(foot.x, foot.z);
    if (r > kFieldRadius) move -= Vec3(foot.x, 0, foot.z) * ((r - kFieldRadius) / r);
    b.a += move;
    b.b += move;
    b.velocity = Vec3(speed(random), 0, speed(random));
  }
}

void BM_CrowdPass(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 random(7);
  std::vector<CrowdBody> bodies = colony(n, n >= 1000 ? 0.55f : 1.1f, random);
  std::vector<CrowdContact> touching;
  CrowdSolver solver;
  for (int i = 0; i < 300; ++i) {  // settle first
    solver.solve(bodies, touching);
    walk(bodies, random);
  }
  std::size_t pairs = 0;
  for (auto _ : state) {
    solver.solve(bodies, touching);
    pairs += touching.size();
    state.PauseTiming();
    walk(bodies, random);
    state.ResumeTiming();
  }
  state.counters["per_body_us"] =
      benchmark::Counter(static_cast<double>(state.iterations() * n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  state.counters["pairs_in_touch"] = static_cast<double>(pairs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrowdPass)->Arg(1000)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
