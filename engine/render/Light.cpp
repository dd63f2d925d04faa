/*
 * Lists the light in its world's render data while enabled; main() picks the front entry, so the
 * list's order decides which light counts.
 */
#include "engine/render/Light.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Light* Light::main() {
  auto* rw = RenderWorld::find(World::current());
  if (!rw || rw->lights.items().empty()) return nullptr;
  return rw->lights.items().front();
}

Vec3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { entry_.join(RenderWorld::of(object().world()).lights, this); }
void Light::OnDisable() { entry_.leave(); }

}  // namespace engine
