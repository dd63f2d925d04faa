#pragma once
#include "framework/scene/SingletonBase.h"

namespace CommonMorvel {

// Every random number of the game, from the one seeded source.
class RandomManager : public SingletonBase<RandomManager> {
 public:
  int IntRandomRange(int min, int max);            // [min, max); min when the range is empty
  int IntRandomRangeIncludeMax(int min, int max);  // [min, max]
  float FloatRandomRange(float min, float max);    // [min, max]
  // A random sign times a size in [min, max].
  float FloatRandomDonutsRange(float min, float max);
};

}  // namespace CommonMorvel
