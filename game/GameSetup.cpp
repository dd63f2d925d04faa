#include "game/GameSetup.h"

#include "engine/render/RenderSystem.h"
#include "framework/scene/SceneName.h"

namespace waddle {

engine::GameSetup gameSetup() {
  engine::GameSetup setup;
  setup.registerGame = [] {
    engine::RenderSystem::installInApp();
    CommonMorvel::SceneName::RegisterAll();
  };
  return setup;
}

}  // namespace waddle
