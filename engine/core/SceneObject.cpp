/*
 * Holds an object's layer, scene and active state and passes changes down its transform tree.
 * setActive() and onParentChanged() compare activity in the hierarchy before and after a change,
 * and run activate() or deactivate() over the subtree only if it differs. The component flags
 * awoken_ and live_ keep Awake to a single call and pair OnEnable with OnDisable.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SceneObject& SceneObject::create(std::string name) { return World::current().createObject(std::move(name)); }

SceneObject& SceneObject::create(std::string name, Transform* parent) {
  return World::current().createObject(std::move(name), parent);
}

SceneObject::SceneObject(World& world, std::string name, Scene* scene, std::uint64_t serial)
    : world_(&world), name_(std::move(name)), scene_(scene), serial_(serial) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::warning("layer out of range 0-31: " + std::to_string(layer));
    return;
  }
  // Setting the same layer again counts as no change.
  if (layer_ != layer) {
    Transform::noteChange();
    ++layerChangeCount_;
  }
  layer_ = layer;
}

void SceneObject::setLayerRecursively(int layer) {
  setLayer(layer);
  for (auto* c : transform_.children()) c->object().setLayerRecursively(layer);
}

bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->object().activeSelf_ || t->object().destroyedFully_) return false;
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Under a hidden parent both values are false, so only the flag changes and no hooks run; the
  // new flag takes effect when the parent is shown.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (was != now) propagateActivation(now);
}

// The caller has to read the activity before it changes the parent, since it cannot be worked out
// afterwards.
void SceneObject::onParentChanged(bool wasActiveInHierarchy) {
  if (auto* p = transform_.parent()) {
    // A child takes its parent's scene, while an object that becomes a root keeps the one it had.
    if (p->object().scene_ != scene_) setSceneRecursively(p->object().scene_);
  }
  bool now = activeInHierarchy();
  if (now != wasActiveInHierarchy) propagateActivation(now);
}

void SceneObject::setSceneRecursively(Scene* scene) {
  scene_ = scene;
  for (auto* c : transform_.children()) c->object().setSceneRecursively(scene);
}

void SceneObject::keepAcrossScenes() {
  // Detached first, so the object does not sit with a null scene under a parent that belongs to
  // one.
  if (transform_.parent()) transform_.setParent(nullptr, true);
  setSceneRecursively(nullptr);
}

void SceneObject::propagateActivation(bool nowActive) {
  if (nowActive) {
    activate();
  } else {
    deactivate();
  }
}

void SceneObject::activate() {
  // Awake and OnEnable run per component, in order; a hook that hides the object again ends the pass.
  const std::size_t n = components_.size();
  // Components added by a hook lie past n and are skipped, since attach() has already woken them;
  // the second bound covers a list that shrank.
  for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
    if (!activeInHierarchy()) return;
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    // Awake may have disabled the component or hidden the object, so everything is checked again.
    if (c->enabled_ && !c->live_ && activeInHierarchy() && !c->destroyPending_) {
      // Set before OnEnable, so a nested activation from inside the hook does not enable the
      // component twice.
      c->live_ = true;
      if (!c->started_) world_->noteStartPending(*c);
      c->OnEnable();
    }
  }
  auto children = transform_.children();
  for (auto* child : children) {
    if (!activeInHierarchy()) return;
    auto& o = child->object();
    if (o.activeSelf_ && !o.destroyedFully_) o.activate();
  }
}

void SceneObject::deactivate() {
  // Routines stop before any OnDisable runs, and showing the object again does not restart them.
  world_->routines().stopOwnedBy(this);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
  }
  auto children = transform_.children();
  for (auto* child : children) {
    auto& o = child->object();
    // A child that is hidden itself was deactivated earlier, so its branch is skipped.
    if (o.activeSelf_ && !o.destroyedFully_) o.deactivate();
  }
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  c->objectDestroyPending_ = destroyPending_;
  c->serial_ = world_->nextComponentSerial_++;
  components_.push_back(std::move(component));
  world_->noteFrameHooks(*c);
  // On an inactive object Awake is put off until activate() reaches the component.
  if (!activeInHierarchy()) return;
  c->awoken_ = true;
  c->Awake();
  if (c->enabled_ && !c->live_ && !c->destroyPending_ && activeInHierarchy()) {
    c->live_ = true;
    if (!c->started_) world_->noteStartPending(*c);
    c->OnEnable();
  }
}

void SceneObject::destroy() { world_->destroy(*this); }

void SceneObject::markDestroyPending() {
  destroyPending_ = true;
  // Components carry a copy of this flag, which is why attach() also sets it on late arrivals.
  for (auto& c : components_) c->objectDestroyPending_ = true;
}

}  // namespace engine
