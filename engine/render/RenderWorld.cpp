/*
 * Creates a world's render lists on first use and ties them to the world's draw stages.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

RenderWorld& RenderWorld::of(World& world) {
  RenderWorld& rw = world.extension<RenderWorld>();
  // The flag keeps later calls from adding the hooks again, which would draw each frame twice.
  if (!rw.hooked_) {
    rw.hooked_ = true;
    World* w = &world;
    world.addHook(Stage::Draw, [w] { RenderSystem::drawWorld(*w); });
    world.addHook(Stage::PostDraw, [w] { RenderSystem::afterDraw(*w); });
  }
  return rw;
}

RenderWorld* RenderWorld::find(const World& world) { return world.findExtension<RenderWorld>(); }

RenderSettings& RenderSettings::current() { return RenderWorld::of(World::current()).settings; }

}  // namespace engine
