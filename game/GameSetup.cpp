#include "game/GameSetup.h"

#include "engine/ui/UiAutomation.h"
#include "framework/scene/SceneName.h"

namespace waddle {

engine::GameSetup gameSetup() {
  engine::GameSetup setup;
  setup.registerGame = [] { CommonMorvel::SceneName::RegisterAll(); engine::ui::registerAutomation(); };
  return setup;
}

}  // namespace waddle
