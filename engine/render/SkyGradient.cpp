/*
 * Enters the sky in its world's list while it is enabled; when several are shown, the one enabled
 * first is active.
 */
#include "engine/render/SkyGradient.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

SkyGradient* SkyGradient::active() {
  auto* rw = RenderWorld::find(World::current());
  if (!rw || rw->skies.items().empty()) return nullptr;
  return rw->skies.items().front();
}

void SkyGradient::OnEnable() { entry_.join(RenderWorld::of(object().world()).skies, this); }
void SkyGradient::OnDisable() { entry_.leave(); }

}  // namespace engine
