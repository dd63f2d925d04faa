/*
 * Runs an endless loop of flight and pause that moves the sleigh and reports each flight to its
 * track; Play starts it once and later calls are ignored.
 */
#include "home/world/SantaTimeline.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "home/world/BgChristmas2018Santa.h"

namespace Background {

void SantaTimeline::Play() {
  if (isPlaying) return;
  isPlaying = true;
  startRoutine(corPlay());
}

void SantaTimeline::place(double t) {
  auto* s = sleigh.get();
  if (!s) return;
  const float k = static_cast<float>(t / FlightSeconds);
  engine::Vec3 p = from + (to - from) * k;
  // Two full waves per flight on top of the straight line: at 1.25 seconds k is 0.125 and the sine
  // is 1, so with the default points y is 4 + 0.3125 + 1.2, about 5.51.
  p.y += bobHeight * std::sin(k * 6.2831853f * 2.0f);
  s->transform().setLocalPosition(p);
}

engine::Routine SantaTimeline::corPlay() {
  co_await engine::seconds(FirstWaitSeconds);
  while (true) {
    if (auto* s = sleigh.get()) s->setActive(true);
    if (auto* t = track.get()) t->OnControlTimeStart();
    double elapsed = 0;
    while (elapsed < FlightSeconds) {
      place(elapsed);
      if (auto* t = track.get()) t->SetTime(elapsed);
      co_await engine::nextFrame();
      // Time is added after the frame has passed, so place gets 0 first and stays below
      // FlightSeconds.
      elapsed += engine::World::current().time().deltaTime;
    }
    if (auto* t = track.get()) t->OnControlTimeStop();
    if (auto* s = sleigh.get()) s->setActive(false);
    co_await engine::seconds(PauseSeconds);
  }
}

}  // namespace Background
