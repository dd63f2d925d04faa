/*
 * Plays a scripted pointer to the touch layer in place of real input. press, hold, release and
 * idle append frames to a queue; a hook on the Input stage takes one per frame into current_,
 * which the pointer reader returns. The interface hit test answers from two public flags, which a
 * test may change at any time. Reader and hit test are handed back when the finger is destroyed.
 */
#pragma once
// A pointer driven frame by frame: each queued frame is what the input layer reports in one frame.
#include <deque>
#include <optional>

#include "engine/core/World.h"
#include "framework/touch/MultiPlatformTouchUtils.h"

namespace waddle::test {

class FakeFinger {
 public:
  explicit FakeFinger(bool isTouch = false) : isTouch_(isTouch) {
    using CommonMorvel::MultiPlatformTouchUtils;
    MultiPlatformTouchUtils::Reset();
    MultiPlatformTouchUtils::SetPointerReader([this] { return current_; });
    MultiPlatformTouchUtils::SetInterfaceHitTest([this]() -> std::optional<bool> {
      if (!hasEventSystem) return std::nullopt;
      return overInterface;
    });
    engine::World::current().addHook(engine::Stage::Input, [this] {
      if (queue_.empty()) {
        // With nothing queued the pointer is blank, so the last queued frame is not reported
        // again.
        current_ = {};
      } else {
        current_ = queue_.front();
        queue_.pop_front();
      }
    });
  }
  ~FakeFinger() {
    CommonMorvel::MultiPlatformTouchUtils::SetPointerReader(nullptr);
    CommonMorvel::MultiPlatformTouchUtils::SetInterfaceHitTest(nullptr);
  }

  // One frame each.
  void press(engine::Vec2 p) { push(true, true, false, p); }
  void hold(engine::Vec2 p) { push(false, true, false, p); }
  void release(engine::Vec2 p) { push(false, false, true, p); }
  void idle(int frames = 1) {
    for (int i = 0; i < frames; ++i) queue_.push_back({});
  }
  // A press and a release in the next frame.
  void tap(engine::Vec2 p) {
    press(p);
    release(p);
  }
  std::size_t queued() const { return queue_.size(); }

  bool overInterface = false;
  bool hasEventSystem = true;

 private:
  void push(bool pressed, bool held, bool released, engine::Vec2 p) {
    CommonMorvel::PointerFrame f;
    f.pressed = pressed;
    f.held = held;
    f.released = released;
    f.isTouch = isTouch_;
    // Compared with the previously queued position, not the one last played; a first press
    // anywhere but (0, 0) counts as moved.
    f.moved = p != last_;
    f.position = p;
    last_ = p;
    queue_.push_back(f);
  }
  bool isTouch_;
  engine::Vec2 last_{0, 0};
  std::deque<CommonMorvel::PointerFrame> queue_;
  CommonMorvel::PointerFrame current_;
};

}  // namespace waddle::test
