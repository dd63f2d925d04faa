#pragma once
#include "engine/ui/HitArea.h"

namespace CommonMorvel {

// An invisible interface element placed over an area: touches there count as interface touches (they
// reach buttons and other interface handlers and are kept from the field).
class ClickDetector : public engine::ui::HitArea {};

}  // namespace CommonMorvel
