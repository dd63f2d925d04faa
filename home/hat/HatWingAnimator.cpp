/*
 * Turns the wing by deg and flips the sign, so 20 is followed by -20 and the wing returns to rest.
 */
#include "home/hat/HatWingAnimator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace HomeScene {

void HatWingAnimator::Update() {
  if (object().world().time().frameCount % Interval != 0) return;
  engine::Transform& wing = mTran ? mTran->transform() : transform();
  wing.setLocalRotation(wing.localRotation() * engine::math::fromEuler({0, static_cast<float>(deg), 0}));
  deg = -deg;
}

}  // namespace HomeScene
