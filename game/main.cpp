/*
 * Runs the engine's app with the game's setup and returns its result.
 */
#include "engine/app/App.h"
#include "game/GameSetup.h"

int main(int argc, char** argv) { return engine::App::main(argc, argv, waddle::gameSetup()); }
