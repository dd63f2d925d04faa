/*
 * Looks the physics world up on each call, creating it on first use.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"

namespace engine {

PhysicsWorld& Physics::world() { return World::current().extension<PhysicsWorld>(); }

}  // namespace engine
