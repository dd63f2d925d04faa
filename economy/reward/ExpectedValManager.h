#pragma once
// The two accumulated chances of a rank A or rank S present: each grows with every present that misses
// it and falls to zero when it hits, and lives in the store across runs.
#include <string_view>

#include "framework/scene/SingletonBase.h"

namespace Common {

class ExpectedValManager : public CommonMorvel::SingletonBase<ExpectedValManager> {
 public:
  static constexpr float footCutValA = 0.5f;
  static constexpr float addValA = 0.1f;
  static constexpr float defaultValA = 0.4f;
  static constexpr float footCutValS = 0.78f;
  static constexpr float addValS = 0.078f;
  static constexpr float defaultValS = 0.0f;

  // Whether this present is rank A (or S); the value is updated and saved at once.
  bool IsDecideGetA();
  bool IsDecideGetS();

  // The stored value; the default when it is absent or not a finite number.
  static float Load(std::string_view key, float defaultVal);

 private:
  bool isDecide(std::string_view key, float footCutVal, float addVal, float defaultVal);
};

}  // namespace Common
