#pragma once
#include <cstdint>

namespace engine {

// Game time: advanced once per frame by the frame time (exactly 1/60 s per frame in headless mode).
struct Time {
  double time = 0;          // seconds of game time since the world started
  float deltaTime = 0;      // this frame's time
  std::int64_t frameCount = 0;  // frames begun so far; the first frame is 1
  double realtimeSinceStartup = 0;
  int targetFrameRate = 60;
  int vSyncCount = 0;

  static constexpr float kFixedDelta = 1.0f / 60.0f;
};

}  // namespace engine
