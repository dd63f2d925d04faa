/*
 * Clears the hat's local turn once, at its start, if the penguin above it is then an egg.
 */
#include "home/hat/HatRotFixer.h"

#include "engine/core/SceneObject.h"
#include "simulation/penguin/Penguin.h"

namespace HomeScene {

void HatRotFixer::Start() {
  const Penguin* pen = object().getComponentInParent<Penguin>();
  if (pen && pen->MyType() == CommonMorvel::PooledObjType::Penguin01)
    transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
}

}  // namespace HomeScene
