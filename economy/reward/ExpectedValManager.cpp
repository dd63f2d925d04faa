/*
 * Decides hits by a stored chance that builds up over misses. Both public calls pass their own key
 * and constants to isDecide, which loads the value, rolls only once it has reached the cut, and
 * saves the new value before returning.
 */
#include "economy/reward/ExpectedValManager.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/utility/RandomManager.h"

namespace Common {

float ExpectedValManager::Load(std::string_view key, float defaultVal) {
  auto& save = CommonMorvel::SaveManager::Instance();
  if (!save.HasKey(key)) return defaultVal;
  const float v = save.LoadFloat(key, defaultVal);
  // A damaged value (NaN, infinity) would never hit or always hit: start again from the default.
  if (!std::isfinite(v)) {
    engine::Log::warning("蓄積期待値が数値ではないので初期値に戻します:" + std::string(key));
    return defaultVal;
  }
  return v;
}

bool ExpectedValManager::isDecide(std::string_view key, float footCutVal, float addVal, float defaultVal) {
  float v = Load(key, defaultVal);
  std::ostringstream line;
  line << "蓄積期待値(" << key << ") :" << v;
  engine::Log::info(line.str());
  bool result = false;
  // Below the cut there is no roll, only growth: A starts at 0.4, misses and stores 0.5, and the
  // next call rolls with 0.5.
  if (v < footCutVal) {
    v += addVal;
  } else {
    const float r = CommonMorvel::RandomManager::Instance().FloatRandomRange(0.0f, 1.0f);
    if (r <= v) {
      result = true;
      // A hit restarts from 0, not from the default, which serves just an absent or damaged value.
      v = 0.0f;
    } else {
      v += addVal;
    }
  }
  CommonMorvel::SaveManager::Instance().SaveFloat(key, v);
  return result;
}

bool ExpectedValManager::IsDecideGetA() {
  return isDecide(CommonMorvel::SaveKeyDefine::KEY_REWARD_A_EXPECTED_VAL, footCutValA, addValA, defaultValA);
}

bool ExpectedValManager::IsDecideGetS() {
  return isDecide(CommonMorvel::SaveKeyDefine::KEY_REWARD_S_EXPECTED_VAL, footCutValS, addValS, defaultValS);
}

}  // namespace Common
