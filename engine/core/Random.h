#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seeded source of every game random number: the same seed gives the same game.
class Random {
 public:
  static void seed(std::uint64_t seed);
  static std::uint64_t currentSeed();
  static std::mt19937_64& generator();
  // Uniform in [0, 1).
  static double unit();
};

}  // namespace engine
