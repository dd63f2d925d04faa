#pragma once
#include "engine/app/App.h"

namespace waddle {

// Everything the game plugs into the engine's app: scenes, templates, dump members, script commands.
engine::GameSetup gameSetup();

}  // namespace waddle
