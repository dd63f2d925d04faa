#pragma once

namespace HomeScene {

// The home field's part of automation: the script's touch commands (through the engine's input, as the
// mouse), `tap-penguin ID` and `double-tap-penguin ID` at the screen point of that penguin, and the dump
// member "camera" (`position`, `focus`: the focused penguin's id or -1, `zoomed`). Called once from the
// game's registration.
void RegisterHomeTouchAutomation();

}  // namespace HomeScene
