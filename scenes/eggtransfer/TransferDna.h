#pragma once
// The genome as the egg code carries it: colours in hundredths, the body scale in ten-thousandths, every
// other slot as a whole number.
#include <vector>

namespace EggTransferScene {

class TransferDna {
 public:
  static constexpr int ColorScale = 100;
  static constexpr int BodyScaleScale = 10000;

  // Colours, body scale and durations are rounded to the nearest whole number, so that a colony moved
  // twice keeps them (0.53f times 100 is just under 53). The slots the game reads as whole numbers
  // (material, coin colour, amount, hidden type) are cut toward zero as the game cuts them. A value that
  // is not finite becomes 0, one beyond the range of int the nearest end of it.
  static std::vector<int> getTransferDnaIntArray(const std::vector<float>& dnaFloatList);
  // The float list of a carried genome; slots missing from a short list read as 0.
  static std::vector<float> getPenDnaFloatArray(const std::vector<int>& dnaIntList);
};

}  // namespace EggTransferScene
