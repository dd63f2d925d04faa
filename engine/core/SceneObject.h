#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class World;

// A thing in the world: a name, a tag, a physics layer, a shown/hidden flag, a transform and components.
// Objects are owned by the World; hold them through Ref<SceneObject>.
class SceneObject {
 public:
  // Creates an object in the world's current scene (the scene being built, else the active scene).
  static SceneObject& create(std::string name = "Object");
  static SceneObject& create(std::string name, Transform* parent);

  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  // A view, so that a tag named by a constant is compared without making a string of it each time.
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);
  // Bumped by every change of any object's layer: a pass that has read every layer need not read them
  // again while it stands still.
  static std::uint64_t layerChangeCount() { return layerChangeCount_; }
  void setLayerRecursively(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  Scene* scene() const { return scene_; }
  // The world that owns this object (use it rather than World::current() in destructors).
  World& world() const { return *world_; }
  bool survivesSceneChanges() const { return scene_ == nullptr; }
  // Moves the object (a root) out of every scene: it survives scene loads until destroyed.
  void keepAcrossScenes();

  // Destruction is deferred to the end of the frame; destroyed() reports the pending state.
  void destroy();
  bool destroyed() const { return destroyPending_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args);
  template <class T>
  T& getOrAddComponent();
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInParent() const;
  template <class T>
  T* getComponentInChildren(bool includeHidden = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeHidden = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  std::weak_ptr<const void> lifeToken() const { return life_.watch(); }
  std::uint64_t serial() const { return serial_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  SceneObject(World& world, std::string name, Scene* scene, std::uint64_t serial);

  void attach(std::unique_ptr<Component> component);
  void markDestroyPending();
  void onParentChanged(bool wasActiveInHierarchy);
  void activate();    // this object became active in the hierarchy
  void deactivate();  // this object stopped being active in the hierarchy
  void propagateActivation(bool nowActive);
  void setSceneRecursively(Scene* scene);

  static inline std::uint64_t layerChangeCount_ = 0;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool destroyedFully_ = false;
  Scene* scene_;
  std::uint64_t serial_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  LifeToken life_;
};

}  // namespace engine

#include "engine/core/Component.h"
