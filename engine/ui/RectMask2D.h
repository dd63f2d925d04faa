#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Clips everything below it (drawing and touches) to its rectangle.
class RectMask2D : public Component {};

}  // namespace engine::ui
