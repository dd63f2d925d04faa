#pragma once
// The saved name label display type.
#include "framework/scene/SingletonBase.h"

namespace Common {

class PenNameLabelSettingManager : public CommonMorvel::SingletonBase<PenNameLabelSettingManager> {
 public:
  static constexpr int DefaultDispType = 3;  // only the focused penguin
  static constexpr int DispTypeNum = 4;

  // The stored type; one outside the four types reads as the default.
  int LoadSetting();
  void SaveSetting(int dispTypeIndex);
};

}  // namespace Common
