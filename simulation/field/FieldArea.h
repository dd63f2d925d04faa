#pragma once
#include "engine/core/Math.h"

namespace HomeScene {

// Random spots for meals, scattered coins and droppings are drawn in a square that reaches past the round
// field at its corners; such a spot is pulled in towards the centre so that nothing lands in the sea.
struct FieldArea {
  static constexpr float SafeRadius = 18.0f;  // inside the edge where penguins are pushed back (18.4)

  static engine::Vec3 OntoField(engine::Vec3 p);
};

}  // namespace HomeScene
