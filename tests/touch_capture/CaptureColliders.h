#pragma once
// The physics side of the capture scene, kept apart from the renderer's headers.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace waddle::test {

void addGround();
void addSphereCollider(engine::SceneObject& object, float radius);
void addCapsuleCollider(engine::SceneObject& object, float radius, float height, engine::Vec3 center);

}  // namespace waddle::test
