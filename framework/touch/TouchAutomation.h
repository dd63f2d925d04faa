#pragma once
// The automation script's touches: `tap X Y`, `double-tap X Y`, `long-touch X Y SECONDS`,
// `drag X1 Y1 X2 Y2 SECONDS`, `tap-penguin ID` and `double-tap-penguin ID`. Points are window pixels with
// the origin at the lower left. Each gesture goes through the engine's input queue as a left-button
// mouse would, one step a frame, and the script waits until the game has seen its last step.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace CommonMorvel {

class TouchAutomation {
 public:
  // One frame of a gesture: what the pointer does in it, if anything.
  struct Step {
    enum class Kind { Nothing, Press, Move, Release } kind = Kind::Nothing;
    engine::Vec2 position{0, 0};
  };
  using Gesture = std::vector<Step>;

  static Gesture Tap(engine::Vec2 p);
  static Gesture DoubleTap(engine::Vec2 p);
  // Held still for `seconds` of 60 frames a second.
  static Gesture LongTouch(engine::Vec2 p, double seconds);
  // From `from` to `to` in straight steps over `seconds`, then lifted.
  static Gesture Drag(engine::Vec2 from, engine::Vec2 to, double seconds);

  // Queues a gesture after any still running; returns the frames until the game has seen all of it.
  static int Play(Gesture gesture);
  // Frames of queued gestures not yet handed to the input.
  static std::size_t Pending();

  // Where on the screen the penguin with this id is, or why it cannot be tapped.
  using PenguinLocator = std::function<std::variant<engine::Vec2, std::string>(int id)>;
  // Registers the script commands; the penguin commands use the locator.
  static void Register(PenguinLocator locator);
};

}  // namespace CommonMorvel
