#pragma once
// The dump member "world": the look the home scene chose (day or night, which background, sky, light,
// snow, night effect, music) and the authored event period.
namespace HomeScene {

void RegisterWorldDump();

}  // namespace HomeScene
