#pragma once
// The festive sky's little show: the sleigh waits, then flies across the sky from one side to the other,
// and again. The sleigh's track hears when a flight starts and stops and where in it the time is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Background {

class BgChristmas2018Santa;

class SantaTimeline : public engine::Component {
 public:
  static constexpr double FirstWaitSeconds = 4.0;
  static constexpr double FlightSeconds = 10.0;
  static constexpr double PauseSeconds = 20.0;

  // Set in the scene: the sleigh that flies and the track told about it.
  engine::Ref<engine::SceneObject> sleigh;
  engine::Ref<BgChristmas2018Santa> track;
  engine::Vec3 from{-32, 4, 48};
  engine::Vec3 to{32, 6.5f, 48};
  float bobHeight = 1.2f;

  void Play();
  bool IsPlaying() const { return isPlaying; }

 private:
  engine::Routine corPlay();
  void place(double t);
  bool isPlaying = false;
};

}  // namespace Background
