#pragma once

namespace CommonMorvel {

// Something on the field that a finger acts on: a coin is collected, a penguin bounces, a meal is picked
// up. A component on the touched object (or on one of its parents) implements it beside engine::Component;
// the home touch handler calls it when its ray meets the object.
class TouchTarget {
 public:
  virtual ~TouchTarget() = default;
  virtual void OnFingerTouched() = 0;

 protected:
  TouchTarget() = default;
  TouchTarget(const TouchTarget&) = default;
  TouchTarget& operator=(const TouchTarget&) = default;
};

}  // namespace CommonMorvel
