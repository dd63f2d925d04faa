/*
 * Does for a list of boxes what the base class does for one collider: one overlapping box is
 * enough to report a collision.
 */
#include "home/furniture/ComplexFurniture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace Equipment {

void ComplexFurniture::Init(int id_) {
  transform().setPosition({0, 0, 0});
  transform().setRotation(engine::Quat(1, 0, 0, 0));
  planar = {0, 0};
  addKinematicBody();
  halfExtents.clear();
  // An empty reference still gets a zero entry, so halfExtents[i] belongs to boxColliders[i].
  // CheckCollision relies on this, so the list must be filled before Init.
  for (auto& box : boxColliders) halfExtents.push_back(box ? measureHalfExtent(*box) : engine::Vec3(0));
  id = id_;
  if (auto* r = mRenderer.get()) matDefault = r->sharedMaterial();
}

void ComplexFurniture::colliderIsTrigger(bool isTriger) {
  for (auto& box : boxColliders)
    if (auto* b = box.get()) b->setTrigger(isTriger);
}

bool ComplexFurniture::CheckCollision() {
  if (curState != State::PickUp) engine::Log::error("ピックアップされてなかよ");
  for (std::size_t i = 0; i < boxColliders.size(); ++i)
    if (auto* b = boxColliders[i].get(); b && boxOverlaps(*b, halfExtents[i])) return true;
  return false;
}

}  // namespace Equipment
