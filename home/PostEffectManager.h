#pragma once
#include "framework/scene/SingletonBase.h"

namespace Common {

// The saved on/off setting of the night screen effect.
class PostEffectManager : public CommonMorvel::SingletonBase<PostEffectManager> {
 public:
  void Save(bool isEnable);
  bool IsPostEffectEnable();
};

}  // namespace Common
