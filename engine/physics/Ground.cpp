/*
 * Builds two solids without rigid bodies, so both are static. Each collider is shifted down by
 * half its thickness, which puts its top at its object's origin: with the defaults and no parent,
 * the disc spans y -4 to 0 and the slab -16 to -12.
 */
#include "engine/physics/Ground.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"

namespace engine {

Ground createGround(const GroundSettings& s, Transform* parent) {
  const PhysicsMaterial neutral{1.0f, 1.0f};
  SceneObject& field = World::current().createObject("Field", parent);
  field.setTag(s.fieldTag);
  field.setLayer(s.layer);
  auto& disc = field.addComponent<CylinderCollider>(s.fieldRadius, s.fieldThickness,
                                                    Vec3(0, -s.fieldThickness * 0.5f, 0));
  disc.setMaterial(neutral);

  SceneObject& floor = World::current().createObject("BottomPlane", parent);
  floor.setTag(s.floorTag);
  floor.setLayer(s.layer);
  floor.transform().setLocalPosition(Vec3(0, -s.floorDepth, 0));
  // The box takes full edge lengths, so the half size is doubled: 150 gives a slab 300 wide.
  auto& slab = floor.addComponent<BoxCollider>(Vec3(2 * s.floorHalfSize, s.floorThickness, 2 * s.floorHalfSize),
                                               Vec3(0, -s.floorThickness * 0.5f, 0));
  slab.setMaterial(neutral);
  return Ground{field, floor};
}

}  // namespace engine
