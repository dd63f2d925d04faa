#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace HomeScene {

// The home scene "SceneHome": its builder, the templates of its pooled penguins and ghost, and the state
// dump's penguins and ghosts. Call after SceneName::RegisterAll (it replaces the placeholder builder).
void RegisterHome();

// The three penguin form templates ("Penguin01" egg, "Penguin02" child, "Penguin03" adult) and the ghost.
void RegisterPenguinTemplates();

// The emotion balloons' pictures by type, made once (the home scene gives them to PenguinEmotionBase).
std::vector<engine::SpritePtr> EmotionSprites();

// Builds the scene's content into the scene being loaded.
void BuildSceneHome();

}  // namespace HomeScene
