#include "game/GameSetup.h"

#include "framework/scene/SceneName.h"

namespace waddle {

engine::GameSetup gameSetup() {
  engine::GameSetup setup;
  setup.registerGame = [] { CommonMorvel::SceneName::RegisterAll(); };
  return setup;
}

}  // namespace waddle
