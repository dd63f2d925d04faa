#include "engine/core/Random.h"

namespace engine {
namespace {
struct State {
  std::uint64_t seed = 0;
  std::mt19937_64 gen{0};
};
State& randomState() {
  static State s;
  return s;
}
}  // namespace

void Random::seed(std::uint64_t seed) {
  randomState().seed = seed;
  randomState().gen.seed(seed);
}
std::uint64_t Random::currentSeed() { return randomState().seed; }
std::mt19937_64& Random::generator() { return randomState().gen; }
double Random::unit() {
  // 53 random bits: the same on every platform, unlike the standard distributions.
  return static_cast<double>(generator()() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace engine
