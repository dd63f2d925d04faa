/*
 * Keeps the effect on its world's post-effect list from OnEnable() until OnDisable() takes it off.
 */
#include "engine/render/PostEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void PostEffect::OnEnable() { entry_.join(RenderWorld::of(object().world()).postEffects, this); }
void PostEffect::OnDisable() { entry_.leave(); }

}  // namespace engine
