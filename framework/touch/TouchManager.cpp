/*
 * Turns the phase and position of the first touch into handler calls, once per frame. Update ages
 * the double-tap window and then, if there is a touch, passes the same phase and position through
 * dispatch, trackMovement and checkLongTouch. That order matters: the long-touch test needs this
 * frame's deltaPos, while handlers called by dispatch still see the one from before.
 */
#include "framework/touch/TouchManager.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/touch/MultiPlatformTouchUtils.h"

namespace CommonMorvel {

int TouchManager::SubscribeDeltaPos(DeltaPosHandler handler) {
  int id = nextDeltaPosId++;
  cbGetDeltaPos.emplace_back(id, std::move(handler));
  return id;
}

void TouchManager::UnsubscribeDeltaPos(int id) {
  std::erase_if(cbGetDeltaPos, [id](const auto& entry) { return entry.first == id; });
}

void TouchManager::Update() {
  float dt = object().world().time().deltaTime;
  // The window ages before the early return below, so it also runs out while no finger is down;
  // otherwise a much later touch would complete a double tap.
  if (isDoubleTapCheck) {
    doubleTapCheckSec += dt;
    if (doubleTapCheckSec >= DoubleTapSecond) isDoubleTapCheck = false;
  }
  if (MultiPlatformTouchUtils::touchCount() == 0) return;

  TouchInfo phase = MultiPlatformTouchUtils::GetTouchWithGUI(0);
  engine::Vec3 pos = MultiPlatformTouchUtils::GetTouchPosition(0);
  dispatch(phase, pos);
  trackMovement(phase, pos);
  checkLongTouch(phase, pos, dt);
}

void TouchManager::dispatch(TouchInfo phase, const engine::Vec3& pos) {
  switch (phase) {
    case TouchInfo::Began:
      OnOneTouchBegan(pos);
      if (!isDoubleTapCheck) {
        isDoubleTapCheck = true;
        doubleTapCheckSec = 0;
      } else if (doubleTapCheckSec < DoubleTapSecond) {
        // Closing the window makes a third touch start a new pair: touches at 0, 0.1 and 0.2 s
        // give one double tap, at 0.1 s.
        isDoubleTapCheck = false;
        OnDoubleTap(pos);
      }
      break;
    case TouchInfo::Moved: OnOneTouchMoved(pos); break;
    case TouchInfo::Stationary: OnOneTouchStayed(pos); break;
    case TouchInfo::Ended: OnOneTouchEnded(pos); break;
    case TouchInfo::Canceled: OnOneTouchCanceled(pos); break;
    case TouchInfo::None: break;
  }
}

void TouchManager::trackMovement(TouchInfo phase, const engine::Vec3& pos) {
  if (phase == TouchInfo::Began || phase == TouchInfo::Stationary) {
    // Together with storing the position below, this starts each touch afresh, so its first
    // movement is not measured from where an earlier touch ended.
    deltaPos = {0, 0, 0};
  } else if (phase == TouchInfo::Moved) {
    deltaPos = pos - prevTouchPos;
    // A handler may unsubscribe while being called: go over a copy.
    auto handlers = cbGetDeltaPos;
    for (auto& [id, handler] : handlers)
      if (handler) handler({deltaPos.x, deltaPos.y});
  } else {
    // A touch that ends keeps the last movement, which can still be read after the finger is
    // lifted.
    return;
  }
  prevTouchPos = pos;
}

void TouchManager::checkLongTouch(TouchInfo phase, const engine::Vec3& pos, float dt) {
  if (phase == TouchInfo::Began) {
    isLongTouchCheck = true;
    longTouchCheckSec = 0;
    return;
  }
  if (!isLongTouchCheck) return;
  if (phase == TouchInfo::Ended || phase == TouchInfo::Canceled) {
    isLongTouchCheck = false;
    return;
  }
  float d = glm::length(deltaPos);
  // One fast frame rules out a long touch until the next Began, even if the finger then rests. A
  // move of exactly 3 pixels does not end the check, but its frame adds no time.
  if (d > LongTouchPermitDelta) {
    isLongTouchCheck = false;
    return;
  }
  if (phase == TouchInfo::Stationary || (phase == TouchInfo::Moved && d < LongTouchPermitDelta))
    longTouchCheckSec += dt;
  // The frame of the touch-down adds nothing. With frames of 0.1 s, the eighth one after it
  // reaches 0.8 s and fires; clearing the flag first keeps it to once per touch.
  if (longTouchCheckSec > LongTouchSecond) {
    isLongTouchCheck = false;
    OnLongTouchBegin(pos);
  }
}

}  // namespace CommonMorvel
