#pragma once
// The home scene's surroundings: the scenery around the field, the default and the festive backgrounds
// with their skies and day and night decorations, the snowfall and the managers that choose among them.
namespace engine {
class Light;
}

namespace HomeScene {

// Builds them into the scene being loaded; `homeLight` is the scene's main light.
void BuildWorld(engine::Light& homeLight);

}  // namespace HomeScene
