#pragma once

namespace CommonMorvel {

// The phase of the first touch in one frame.
enum class TouchInfo {
  None = -1,  // no touch, or one that is ignored
  Began = 0,
  Moved = 1,
  Stationary = 2,
  Ended = 3,
  Canceled = 4,
};

}  // namespace CommonMorvel
