#pragma once
#include "framework/sound/SoundSeDefine.h"
#include "framework/sound/SoundUnit.h"

namespace CommonMorvel {

// An effect player. In the shared set it stays marked with its effect until a check (every 30 frames)
// finds its sound finished.
class SoundSeUnit : public SoundUnit {
 public:
  static constexpr int checkIntervalFrameCount = 30;

  void Setup(bool isFix) { this->isFix = isFix; }
  void Play(const SoundEffect& soundEffect);
  bool IsPlaying() const { return playingSe != SE::None; }
  SE PlayingSe() const { return playingSe; }
  bool IsFix() const { return isFix; }

  void Update() override;

 private:
  bool isFix = false;
  SE playingSe = SE::None;
};

}  // namespace CommonMorvel
