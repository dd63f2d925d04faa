#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine::ui {

// A button: a click while usable raises onClick.
class Button : public Selectable, public PointerClickHandler {
 public:
  Signal<> onClick;
  void onPointerClick(const PointerEvent&) override;
  // What a click does, for code and automation that press it directly.
  void press();
};

}  // namespace engine::ui
