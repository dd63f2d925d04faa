/*
 * Shifts the hat once by the offset for the form of the penguin above it.
 */
#include "home/hat/HatPosFixer.h"

#include "engine/core/SceneObject.h"
#include "simulation/penguin/Penguin.h"

namespace HomeScene {

void HatPosFixer::Start() {
  const Penguin* pen = object().getComponentInParent<Penguin>();
  if (!pen) return;
  using T = CommonMorvel::PooledObjType;
  const engine::Vec3 add = pen->MyType() == T::Penguin01   ? addPosEgg
                           : pen->MyType() == T::Penguin02 ? addPosChild
                                                           : addPosAdult;
  // The offset is added to the current position, so a later Hat::InitPos would wipe it out.
  transform().setLocalPosition(transform().localPosition() + add);
}

}  // namespace HomeScene
