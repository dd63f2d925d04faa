#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/pool/PoolDefine.h"

namespace CommonMorvel {

// Every copy of one pooled kind, shown (in use) or hidden (free), in order of creation.
class Pool {
 public:
  void Init(PooledObjType type, int countPreInit, int countMax, const std::string& parentName);
  // Puts the object under the parent object, hides it, parks it and appends it.
  void Add(engine::SceneObject& obj);
  void Remove(engine::SceneObject& obj);
  // The first hidden copy in creation order, or null.
  engine::SceneObject* GetFreeObject();
  int GetObjCountInPool();

  PooledObjType pooledObjType() const { return type_; }
  void setPooledObjType(PooledObjType t) { type_ = t; }
  const std::string& parentName() const { return parentName_; }
  const std::vector<engine::Ref<engine::SceneObject>>& list() { prune(); return list_; }

  static constexpr engine::Vec3 hideLoc{-99, -99, -99};

 private:
  void prune();  // copies destroyed elsewhere (with their scene) leave the list
  std::vector<engine::Ref<engine::SceneObject>> list_;
  PooledObjType type_ = PooledObjType::Penguin01;
  std::string parentName_;
};

}  // namespace CommonMorvel
