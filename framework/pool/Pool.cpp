/*
 * Keeps the copies of one kind and tells free from used by their active flag alone. Showing a copy
 * is what takes it and hiding it gives it back, with no call to the pool. Counting and searching
 * first drop the destroyed copies.
 */
#include "framework/pool/Pool.h"

#include <algorithm>

#include "engine/core/World.h"

namespace CommonMorvel {

namespace {
engine::SceneObject* findParent(const std::string& name) {
  for (auto& o : engine::World::current().objects())
    if (o->name() == name && !o->destroyed()) return o.get();
  return nullptr;
}
}  // namespace

void Pool::Init(PooledObjType type, int, int, const std::string& parentName) {
  type_ = type;
  parentName_ = parentName;
  // Pools that name the same parent share one object.
  if (!findParent(parentName)) engine::SceneObject::create(parentName);
}

void Pool::Add(engine::SceneObject& obj) {
  if (auto* parent = findParent(parentName_)) obj.transform().setParent(&parent->transform(), false);
  obj.setActive(false);
  obj.transform().setPosition(hideLoc);
  list_.emplace_back(&obj);
}

void Pool::Remove(engine::SceneObject& obj) {
  list_.erase(std::remove_if(list_.begin(), list_.end(), [&](auto& r) { return r.get() == &obj; }), list_.end());
}

void Pool::prune() {
  list_.erase(std::remove_if(list_.begin(), list_.end(), [](auto& r) { return !r || r->destroyed(); }), list_.end());
}

engine::SceneObject* Pool::GetFreeObject() {
  prune();
  // Nothing marks the copy as taken: until the caller shows it, the next call returns the same
  // one.
  for (auto& r : list_)
    if (!r->activeSelf()) return r.get();
  return nullptr;
}

int Pool::GetObjCountInPool() {
  prune();
  return static_cast<int>(list_.size());
}

}  // namespace CommonMorvel
