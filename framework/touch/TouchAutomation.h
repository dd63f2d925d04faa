#pragma once
// The automation script's touches: `tap X Y`, `double-tap X Y`, `long-touch X Y SECONDS`,
// `drag X1 Y1 X2 Y2 SECONDS`, `tap-penguin ID` and `double-tap-penguin ID`. Points are window pixels with
// the origin at the lower left. Each gesture goes through the engine's input queue as a left-button
// mouse would, one step a frame, and the script waits until the game has seen its last step.
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Math.h"

namespace CommonMorvel {

class TouchAutomation {
 public:
  // One frame of a gesture: what the pointer does in it, if anything.
  struct Step {
    enum class Kind { Nothing, Press, Move, Release } kind = Kind::Nothing;
    engine::Vec2 position{0, 0};
  };

  // The frames of a gesture, kept as runs of like steps: a touch held for a day costs no more than a tap,
  // and each step is worked out only when its frame comes.
  class Gesture {
   public:
    Gesture() = default;
    Gesture(std::initializer_list<Step> steps);

    // `frames` frames of the same step.
    void add(Step step, std::int64_t frames = 1);
    // `frames` frames of moving in straight steps from `from` to `to`, the last one at `to`.
    void addSlide(engine::Vec2 from, engine::Vec2 to, std::int64_t frames);
    // Drops the last frame.
    void removeLast();

    std::int64_t frames() const;
    // Hands out the first frame's step and drops it; a Nothing step once the gesture is over.
    Step takeFirst();
    bool empty() const { return runs_.empty(); }
    void append(const Gesture& other);

   private:
    struct Run {
      Step::Kind kind;
      engine::Vec2 from, to;            // the same point unless the run slides
      std::int64_t length;              // the steps of the whole slide, which fix where each one is
      std::int64_t first = 0, end = 0;  // the steps of it still in the gesture: [first, end)
    };
    std::deque<Run> runs_;  // none empty
  };

  static Gesture Tap(engine::Vec2 p);
  static Gesture DoubleTap(engine::Vec2 p);
  // Held still for `seconds` of 60 frames a second (at most kLongestScriptSeconds, at least one frame).
  static Gesture LongTouch(engine::Vec2 p, double seconds);
  // From `from` to `to` in straight steps over `seconds` (as for LongTouch), then lifted.
  static Gesture Drag(engine::Vec2 from, engine::Vec2 to, double seconds);

  // Queues a gesture after any still running; returns the frames until the game has seen all of it.
  static std::int64_t Play(const Gesture& gesture);
  // Frames of queued gestures not yet handed to the input.
  static std::int64_t Pending();

  // Where on the screen the penguin with this id is, or why it cannot be tapped.
  using PenguinLocator = std::function<std::variant<engine::Vec2, std::string>(int id)>;
  // Registers the script commands; the penguin commands use the locator.
  static void Register(PenguinLocator locator);
};

}  // namespace CommonMorvel
