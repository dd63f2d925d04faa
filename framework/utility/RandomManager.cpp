/*
 * Turns raw 64-bit draws from the engine's shared generator into ranged ints and floats, through
 * below and unitInclusive. The order of calls therefore decides which draw each caller gets.
 */
#include "framework/utility/RandomManager.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace CommonMorvel {

namespace {
// Uniform in [0, n) without modulo bias.
std::uint64_t below(std::uint64_t n) {
  auto& g = engine::Random::generator();
  // The largest multiple of n that fits; draws from there up would favour small remainders and are
  // repeated. n must not be 0, which the callers' range checks ensure.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  std::uint64_t r;
  do {
    r = g();
  } while (r >= limit);
  return r % n;
}
// Uniform in [0, 1], both ends included.
double unitInclusive() {
  // The top 53 bits give 0 to 2^53 - 1; scaling by that maximum makes 1 reachable.
  return static_cast<double>(engine::Random::generator()() >> 11) * (1.0 / 9007199254740991.0);
}
}  // namespace

int RandomManager::IntRandomRange(int min, int max) {
  if (max <= min) return min;
  // Widened first: from -2000000000 to 2000000000 the difference, 4000000000, overflows an int.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(below(span)));
}

int RandomManager::IntRandomRangeIncludeMax(int min, int max) {
  if (max < min) return min;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
  return static_cast<int>(min + static_cast<std::int64_t>(below(span)));
}

float RandomManager::FloatRandomRange(float min, float max) {
  return static_cast<float>(min + (static_cast<double>(max) - min) * unitInclusive());
}

float RandomManager::FloatRandomDonutsRange(float min, float max) {
  if (min < 0 || max < 0) engine::Log::warning("負の値は意味がありません");
  // Two draws a call, sign then size: 2 and 5 give a result in [-5, -2] or [2, 5].
  float sign = FloatRandomRange(0, 1) <= 0.5f ? -1.0f : 1.0f;
  return sign * FloatRandomRange(min, max);
}

}  // namespace CommonMorvel
