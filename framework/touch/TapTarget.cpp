/*
 * Looks up ids both ways: from an id to the first active object carrying it, and from an object to
 * its own or a parent's id; negative ids, such as the default -1, find nothing.
 */
#include "framework/touch/TapTarget.h"

#include "engine/core/World.h"

namespace CommonMorvel {

engine::SceneObject* TapTarget::Find(int id) {
  if (id < 0) return nullptr;
  for (TapTarget* t : engine::World::current().findAllActive<TapTarget>())
    if (t->Id == id) return &t->object();
  return nullptr;
}

int TapTarget::IdOf(const engine::SceneObject& object) {
  const TapTarget* t = object.getComponentInParent<TapTarget>();
  return t ? t->Id : -1;
}

}  // namespace CommonMorvel
