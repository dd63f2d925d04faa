/*
 * Keeps the shadow in its world's render list while the component is enabled.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void BlobShadow::OnEnable() { entry_.join(RenderWorld::of(object().world()).shadows, this); }
void BlobShadow::OnDisable() { entry_.leave(); }

}  // namespace engine
