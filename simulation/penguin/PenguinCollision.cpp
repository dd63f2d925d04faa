/*
 * Passes taps on to the penguin's behaviour and contacts to a callback; either is dropped while
 * its receiver is not set.
 */
#include "simulation/penguin/PenguinCollision.h"

#include "simulation/behavior/PenguinBehavior.h"

namespace HomeScene {

void PenguinCollision::Init(PenguinBehavior& behavior) { penguinBehavior = &behavior; }

void PenguinCollision::BoundByTouch() {
  if (penguinBehavior) penguinBehavior->BoundByTouch();
}

void PenguinCollision::OnCollisionEnter(const engine::Collision& collision) {
  if (cbOnCollisionEnter) cbOnCollisionEnter(collision);
}

}  // namespace HomeScene
