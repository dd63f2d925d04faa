#pragma once
#include "engine/core/SceneObject.h"

namespace HomeScene {

// The physical parts of the home scene's objects. Kept apart from the drawn parts: the renderer's and the
// physics module's headers cannot yet be included in one file (both declare engine::Bounds).
struct HomePhysicsParts {
  // An upright capsule around a penguin model, standing on the object's origin (the feet), with the
  // rigid body of a penguin.
  static void PenguinBody(engine::SceneObject& root, float radius, float height);
  // A ghost's volume on its layer: penguins find it; it blocks nobody.
  static void GhostVolume(engine::SceneObject& root);
  // The field's disc (its top at y = 0 inside the field radius) and the floor far below it; the field.
  static engine::SceneObject& Ground();
};

}  // namespace HomeScene
