#include "game/GameSetup.h"

#include "engine/platform/PlatformServices.h"
#include "framework/scene/SceneName.h"

namespace waddle {

engine::GameSetup gameSetup() {
  engine::GameSetup setup;
  setup.registerGame = [] { CommonMorvel::SceneName::RegisterAll(); };
  setup.start = [](const engine::AppOptions& options) -> std::optional<engine::AppExit> {
    // A window run uses the desktop's clipboard, URL handler and notifications; headless runs keep the
    // in-process stand-ins.
    if (!options.headless) engine::PlatformServices::installDesktop();
    return std::nullopt;
  };
  return setup;
}

}  // namespace waddle
