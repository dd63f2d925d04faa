#pragma once
// Turns the first touch into one-finger gestures once per frame: began, moved, stayed, ended,
// cancelled, a double tap (a second touch-down within 0.3 s of the first) and a long touch (a finger
// held within 3 pixels per frame for more than 0.78 s). Subclasses override the handlers.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/touch/TouchInfo.h"

namespace CommonMorvel {

class TouchManager : public engine::Component {
 public:
  static constexpr float DoubleTapSecond = 0.3f;
  static constexpr float LongTouchSecond = 0.78f;
  static constexpr float LongTouchPermitDelta = 3.0f;  // screen pixels per frame

  // The movement of the last frame that moved; zero after a frame that began or stayed.
  engine::Vec3 TouchMoveDeltaPos() const { return deltaPos; }

  // Called with (dx, dy) on every frame that moved. Returns an id for UnsubscribeDeltaPos.
  using DeltaPosHandler = std::function<void(engine::Vec2)>;
  int SubscribeDeltaPos(DeltaPosHandler handler);
  void UnsubscribeDeltaPos(int id);

  void Update() override;

 protected:
  // Each receives the touch position in screen pixels (z = 0).
  virtual void OnOneTouchBegan(const engine::Vec3&) {}
  virtual void OnOneTouchMoved(const engine::Vec3&) {}
  virtual void OnOneTouchStayed(const engine::Vec3&) {}
  virtual void OnOneTouchEnded(const engine::Vec3&) {}
  virtual void OnOneTouchCanceled(const engine::Vec3&) {}
  virtual void OnDoubleTap(const engine::Vec3&) {}
  virtual void OnLongTouchBegin(const engine::Vec3&) {}

 private:
  void dispatch(TouchInfo phase, const engine::Vec3& pos);
  void trackMovement(TouchInfo phase, const engine::Vec3& pos);
  void checkLongTouch(TouchInfo phase, const engine::Vec3& pos, float dt);

  engine::Vec3 prevTouchPos{0, 0, 0};
  engine::Vec3 deltaPos{0, 0, 0};
  std::vector<std::pair<int, DeltaPosHandler>> cbGetDeltaPos;
  int nextDeltaPosId = 1;
  bool isDoubleTapCheck = false;
  float doubleTapCheckSec = 0;
  bool isLongTouchCheck = false;
  float longTouchCheckSec = 0;
};

}  // namespace CommonMorvel
