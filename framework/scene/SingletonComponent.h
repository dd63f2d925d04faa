#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/scene/TypeName.h"

namespace CommonMorvel {

// A component placed in a scene as part of its content; the first one created is the instance and any
// later one of the same kind removes itself.
template <class T>
class SingletonComponent : public engine::Component {
 public:
  // The kept instance, else the first active one in the loaded scenes; null (with an error line) when no
  // scene object carries one.
  static T* Instance() {
    if (T* kept = keptAlive()) return kept;
    if (T* found = engine::World::current().findFirstActive<T>()) {
      slot() = engine::Ref<T>(found);
      return found;
    }
    engine::Log::error(FullTypeName<T>() + " を持つシーンオブジェクトがありません");
    return nullptr;
  }
  static bool HasInstance() { return keptAlive() != nullptr; }

  void Awake() override { CheckInstance(); }

  // Becomes the instance when none is kept (true); destroys itself when another one is (false).
  bool CheckInstance() {
    T* self = static_cast<T*>(this);
    T* kept = keptAlive();
    if (!kept) {
      slot() = engine::Ref<T>(self);
      return true;
    }
    if (kept == self) return true;
    engine::World::current().destroy(*this);
    return false;
  }

 private:
  static T* keptAlive() {
    T* kept = slot().get();
    return kept && !kept->destroyed() && !kept->object().destroyed() ? kept : nullptr;
  }
  static engine::Ref<T>& slot() {
    static engine::Ref<T> instance;
    return instance;
  }
};

// A component that must exist in every scene: created on first use on its own surviving object, named
// after the full type name.
template <class T>
class SingletonComponentDontDestroy : public engine::Component {
 public:
  static T& Instance() {
    T* kept = slot().get();
    if (kept && !kept->destroyed() && !kept->object().destroyed()) return *kept;
    auto& o = engine::SceneObject::create(FullTypeName<T>());
    o.keepAcrossScenes();
    T& made = o.template addComponent<T>();
    slot() = engine::Ref<T>(&made);
    return made;
  }
  static bool HasInstance() { return slot().get() != nullptr; }

 private:
  static engine::Ref<T>& slot() {
    static engine::Ref<T> instance;
    return instance;
  }
};

}  // namespace CommonMorvel
