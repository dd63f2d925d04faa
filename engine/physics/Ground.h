#pragma once
// The two static shapes under everything: the round snow field, whose top is the plane y = 0 inside its
// radius, and the wide floor far below it that catches whatever falls off the edge.
#include <string>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class SceneObject;
class Transform;

struct GroundSettings {
  float fieldRadius = 19.0f;
  float fieldThickness = 4.0f;  // thick, so that nothing falling fast passes through
  float floorDepth = 12.0f;     // from the field's top down to the floor's top
  float floorHalfSize = 150.0f;
  float floorThickness = 4.0f;
  std::string fieldTag = "Field";
  std::string floorTag = "BottomPlane";
  int layer = layers::kDefault;
};

struct Ground {
  SceneObject& field;
  SceneObject& floor;
};

// Creates "Field" and "BottomPlane" in the current scene (under `parent` if given). Their materials are
// neutral (friction and bounciness 1), so a body's own material sets how it slides and bounces on them.
Ground createGround(const GroundSettings& settings = {}, Transform* parent = nullptr);

}  // namespace engine
