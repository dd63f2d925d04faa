#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Lets the elements of the canvas on the same object take touches; a canvas without one takes none.
class GraphicRaycaster : public Component {
 public:
  bool ignoreReversedGraphics = true;  // elements turned over (seen from behind) take no touches
};

}  // namespace engine::ui
