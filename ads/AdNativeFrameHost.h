#pragma once
#include "engine/core/Math.h"

namespace SDKManagerBrellix {

class MovieNativeFrame;

// The frame that script commands show a native advertisement in (no screen of the game has one): on its
// own canvas above the home screen and below the dialogs, kept across scenes.
class AdNativeFrameHost {
 public:
  static constexpr int SortingOrder = 500;
  // Builds the frame anew with its centre and size in window pixels (origin at the lower left).
  static MovieNativeFrame& Place(engine::Vec2 center, engine::Vec2 size);
  // The frame placed last, if it is still there.
  static MovieNativeFrame* Current();
};

}  // namespace SDKManagerBrellix
