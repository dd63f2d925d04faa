#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// Behaviour attached to a scene object. Every hook is optional:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before the component's first Update
//   Update / LateUpdate   every frame while active and enabled
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  when it is destroyed (only if it was ever awake)
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyPending_; }

  // Timed routines run on this component's object: hiding or destroying the object stops them.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle& handle);
  void stopAllRoutines();

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInParent() const;
  template <class T>
  T* getComponentInChildren(bool includeHidden = false) const;

  std::weak_ptr<const void> lifeToken() const { return life_.watch(); }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* owner_ = nullptr;
  LifeToken life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has been called without a matching OnDisable
  bool destroyPending_ = false;
  bool objectDestroyPending_ = false;  // the object's own flag, here for the frame passes
  // Whether the concrete type overrides Update / LateUpdate: the frame passes skip the others.
  bool updates_ = true;
  bool lateUpdates_ = true;
  std::uint64_t serial_ = 0;  // order of attachment in the world
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

// SceneObject's component templates need the complete Component.
template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // A hook that T only inherits from Component is named by a pointer to Component's member.
  using Hook = void (Component::*)();
  if constexpr (requires { &T::Update; }) component->updates_ = !std::is_same_v<decltype(&T::Update), Hook>;
  if constexpr (requires { &T::LateUpdate; })
    component->lateUpdates_ = !std::is_same_v<decltype(&T::LateUpdate), Hook>;
  T& ref = *component;
  attach(std::move(component));
  return ref;
}

template <class T>
T& SceneObject::getOrAddComponent() {
  if (T* existing = getComponent<T>()) return *existing;
  return addComponent<T>();
}

template <class T>
T* SceneObject::getComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->object().template getComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeHidden) const {
  if (!includeHidden && !activeInHierarchy()) return nullptr;
  if (T* c = getComponent<T>()) return c;
  for (auto* child : transform_.children())
    if (T* c = child->object().template getComponentInChildren<T>(includeHidden)) return c;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeHidden) const {
  std::vector<T*> out;
  if (!includeHidden && !activeInHierarchy()) return out;
  auto mine = getComponents<T>();
  out.insert(out.end(), mine.begin(), mine.end());
  for (auto* child : transform_.children()) {
    auto sub = child->object().template getComponentsInChildren<T>(includeHidden);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

// Asked many times a frame by the routines and the physics events: inline.
inline Transform& Component::transform() const { return owner_->transform(); }
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && owner_ && owner_->activeInHierarchy();
}

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInParent() const {
  return owner_->getComponentInParent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeHidden) const {
  return owner_->getComponentInChildren<T>(includeHidden);
}
}  // namespace engine
