#pragma once
#include "framework/scene/SingletonBase.h"

namespace CommonMorvel {

class QualityManager : public SingletonBase<QualityManager> {
 public:
  // Sets the target frame rate and the vertical-sync count (1 when isVsync, else 0).
  void SetTargetFps(int frameCount, bool isVsync);
};

}  // namespace CommonMorvel
