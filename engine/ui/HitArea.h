#pragma once
#include "engine/ui/Graphic.h"

namespace engine::ui {

// An invisible element that takes part in hit testing like any visible one but draws nothing: touches on
// it count as interface touches.
class HitArea : public Graphic {
 public:
  void populate(const DrawContext&) override {}
};

}  // namespace engine::ui
