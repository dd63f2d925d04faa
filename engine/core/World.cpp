#include "engine/core/World.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::unique_ptr<World>& slot() {
  static std::unique_ptr<World> world;
  return world;
}
const auto kStartup = std::chrono::steady_clock::now();
}  // namespace

World& World::current() {
  auto& w = slot();
  if (!w) w = std::make_unique<World>();
  return *w;
}

void World::reset() { slot() = std::make_unique<World>(); }

World::World()
    : routines_(std::make_unique<RoutineScheduler>([this] { return time_.time; },
                                                   [this] { return time_.frameCount; })) {}

World::~World() {
  // Routine frames may hold references into objects: end them first.
  routines_.reset();
  objects_.clear();
  scenes_.clear();
  // Services last, newest first: objects may still reach them while they go.
  extensions_.clear();
  while (!extensionOrder_.empty()) extensionOrder_.pop_back();
}

SceneObject& World::createObject(std::string name, Transform* parent) {
  Scene* scene = parent ? parent->object().scene() : scenes_.currentScene();
  if (!parent && !scene && scenes_.scenes().empty()) {
    // Nothing is loaded (a bare world in a test): objects go into an untitled scene.
    SceneRegistry::instance().add("Untitled", [](Scene&) {});
    scene = scenes_.loadSceneNow("Untitled", LoadMode::Additive);
  }
  objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), scene, nextSerial_++)));
  SceneObject& o = *objects_.back();
  if (parent) o.transform().setParent(parent, false);
  return o;
}

void World::destroy(SceneObject& object) {
  if (object.destroyPending_) return;
  object.markDestroyPending();
  pendingObjects_.emplace_back(&object);
}

void World::destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  routines_->stopStartedBy(&component);
  if (component.live_) {
    component.live_ = false;
    component.OnDisable();
  }
  pendingComponents_.emplace_back(&component);
}

void World::destroyComponentNow(Component& c) {
  routines_->stopStartedBy(&c);
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  if (c.awoken_) {
    c.awoken_ = false;
    c.OnDestroy();
  }
}

void World::destroyNow(SceneObject& o) {
  if (o.destroyedFully_) return;
  bool wasActive = o.activeInHierarchy();
  o.markDestroyPending();
  routines_->stopOwnedBy(&o);
  if (wasActive) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component* c = o.components_[i].get();
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
    }
  }
  auto children = o.transform_.children();
  for (auto* child : children) destroyNow(child->object());
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    c->destroyPending_ = true;
    if (c->awoken_) {
      c->awoken_ = false;
      c->OnDestroy();
    }
  }
  o.destroyedFully_ = true;
  o.transform_.detachFromParent();
  for (auto* child : o.transform_.children_) {
    child->parent_ = nullptr;
    child->restampTurn();
  }
  o.transform_.children_.clear();
}

void World::flushDestroyed() {
  bool any = false;
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (auto& ref : objects)
      if (SceneObject* o = ref.get()) {
        destroyNow(*o);
        any = true;
      }
    auto components = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      destroyComponentNow(*c);
      forgetFrameHooks(*c);
      auto& list = c->owner_->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
  }
  if (any) {
    updaters_.removeOnFreedObjects();
    lateUpdaters_.removeOnFreedObjects();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyedFully_; }),
                   objects_.end());
  }
}

void World::destroySceneObjects(const Scene* scene, bool includeSurvivors) {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    SceneObject& o = *objects_[i];
    bool match = scene ? o.scene() == scene : (o.scene() != nullptr || includeSurvivors);
    if (match && !o.transform().parent()) destroy(o);
  }
  flushDestroyed();
}

int World::addHook(Stage stage, StageHook hook) {
  int id = nextHookId_++;
  hooks_.push_back({id, stage, std::move(hook)});
  return id;
}

void World::removeHook(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](auto& h) { return h.id == id; }), hooks_.end());
}

void World::runHooks(Stage stage) {
  // Copy: a hook may add or remove hooks.
  auto hooks = hooks_;
  for (auto& h : hooks)
    if (h.stage == stage) h.fn();
}

SceneObject* World::findObject(const std::string& name) const {
  for (auto& o : objects_)
    if (o->name() == name && !o->destroyed() && o->activeInHierarchy()) return o.get();
  return nullptr;
}

// ---- frame passes ------------------------------------------------------------------------------------

bool World::PassList::before(const Entry& a, const Entry& b) {
  return a.objectSerial != b.objectSerial ? a.objectSerial < b.objectSerial : a.componentSerial < b.componentSerial;
}

void World::PassList::insert(const Entry& entry) {
  // Nearly always the newest component: it goes at the end.
  items_.insert(std::upper_bound(items_.begin(), items_.end(), entry, before), entry);
}

void World::PassList::add(Component& component) {
  Entry entry{component.owner_->serial_, component.serial_, &component};
  if (inPass_) {
    added_.push_back(entry);
  } else {
    insert(entry);
  }
}

void World::PassList::remove(const Component& component) {
  const Entry key{component.owner_->serial_, component.serial_, nullptr};
  auto at = std::lower_bound(items_.begin(), items_.end(), key, before);
  if (at != items_.end() && at->component == &component) {
    const auto index = static_cast<std::size_t>(at - items_.begin());
    items_.erase(at);
    // The pass goes on after the entry it stands on, wherever that now is (it wraps to the start
    // when the entry removed was the first).
    if (inPass_ && index <= cursor_) --cursor_;
  }
  std::erase_if(added_, [&](const Entry& e) { return e.component == &component; });
}

void World::PassList::removeOnFreedObjects() {
  auto freed = [](const Entry& e) { return e.component->owner_->destroyedFully_; };
  if (inPass_) {
    // As in remove: the pass goes on after the entry it stands on.
    const auto kept = std::count_if(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(cursor_) + 1,
                                    [&](const Entry& e) { return !freed(e); });
    cursor_ = static_cast<std::size_t>(kept) - 1;
    std::erase_if(added_, freed);
  }
  std::erase_if(items_, freed);
}

template <class Fn>
void World::PassList::forEach(std::uint64_t serialLimit, Fn&& fn) {
  inPass_ = true;
  for (cursor_ = 0; cursor_ < items_.size(); ++cursor_) {
    // The components lie all over the heap: the one a few places on is fetched while this one runs.
    if (cursor_ + kFetchAhead < items_.size()) __builtin_prefetch(items_[cursor_ + kFetchAhead].component);
    const Entry& e = items_[cursor_];
    if (e.objectSerial >= serialLimit) break;  // in order: the rest are on newer objects still
    fn(*e.component);
  }
  inPass_ = false;
  auto added = std::move(added_);
  added_.clear();
  for (const Entry& e : added) insert(e);
}

void World::noteFrameHooks(Component& component) {
  if (component.updates_) updaters_.add(component);
  if (component.lateUpdates_) lateUpdaters_.add(component);
}

void World::forgetFrameHooks(const Component& component) {
  if (component.updates_) updaters_.remove(component);
  if (component.lateUpdates_) lateUpdaters_.remove(component);
}

namespace {
// Start order: objects in the order they were made, then their components in the order added.
bool startsAfter(std::uint64_t objectA, std::uint64_t componentA, std::uint64_t objectB, std::uint64_t componentB) {
  return objectA != objectB ? objectA > objectB : componentA > componentB;
}
}  // namespace

void World::noteStartPending(Component& component) {
  StartEntry entry{component.owner_->serial_, component.serial_, Ref<Component>(&component)};
  // During the start pass a component the pass has yet to reach is started by it; one behind it, or on an
  // object made during the pass, waits for the next frame.
  if (inStartPass_ && entry.objectSerial < startSerialLimit_ &&
      startsAfter(entry.objectSerial, entry.componentSerial, startCursorObject_, startCursorComponent_)) {
    startHeap_.push_back(std::move(entry));
    std::push_heap(startHeap_.begin(), startHeap_.end(), [](const StartEntry& a, const StartEntry& b) {
      return startsAfter(a.objectSerial, a.componentSerial, b.objectSerial, b.componentSerial);
    });
    return;
  }
  startQueue_.push_back(std::move(entry));
}

void World::runStarts() {
  if (startQueue_.empty()) return;
  const auto later = [](const StartEntry& a, const StartEntry& b) {
    return startsAfter(a.objectSerial, a.componentSerial, b.objectSerial, b.componentSerial);
  };
  startHeap_ = std::move(startQueue_);
  startQueue_.clear();
  std::make_heap(startHeap_.begin(), startHeap_.end(), later);
  startSerialLimit_ = nextSerial_;
  inStartPass_ = true;
  while (!startHeap_.empty()) {
    std::pop_heap(startHeap_.begin(), startHeap_.end(), later);
    StartEntry entry = std::move(startHeap_.back());
    startHeap_.pop_back();
    if (entry.objectSerial >= startSerialLimit_) {
      startQueue_.push_back(std::move(entry));  // made during this pass: the next frame starts it
      continue;
    }
    startCursorObject_ = entry.objectSerial;
    startCursorComponent_ = entry.componentSerial;
    // Looked at again now: an earlier Start may have hidden, disabled or destroyed it, or it may be
    // listed twice. One that is no longer waiting is listed again when it next goes live.
    Component* c = entry.component.get();
    if (!c || c->owner_->destroyPending_) continue;
    if (c->live_ && !c->started_ && !c->destroyPending_) {
      c->started_ = true;
      c->Start();
    }
  }
  inStartPass_ = false;
}

void World::startAndUpdate() {
  const std::uint64_t limit = nextSerial_;
  runStarts();
  updaters_.forEach(limit, [](Component& c) {
    if (c.live_ && c.started_ && !c.destroyPending_ && !c.objectDestroyPending_) c.Update();
  });
}

void World::lateUpdate() {
  lateUpdaters_.forEach(nextSerial_, [](Component& c) {
    if (c.live_ && c.started_ && !c.destroyPending_ && !c.objectDestroyPending_) c.LateUpdate();
  });
}

void World::runFrame(float dt) {
  inFrame_ = true;
  runHooks(Stage::Input);
  ++time_.frameCount;
  time_.deltaTime = dt;
  // Whole fixed frames are counted apart so that headless time stays exact (600 frames are 10 s).
  if (dt == Time::kFixedDelta) {
    ++fixedFrames_;
  } else {
    variableTime_ += dt;
  }
  time_.time = variableTime_ + static_cast<double>(fixedFrames_) / 60.0;
  time_.realtimeSinceStartup =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - kStartup).count();
  runHooks(Stage::Physics);
  startAndUpdate();
  routines_->resumeFrameWaits();
  lateUpdate();
  runHooks(Stage::Draw);
  runHooks(Stage::Overlay);
  runHooks(Stage::PostDraw);
  routines_->resumeEndOfFrame();
  flushDestroyed();
  scenes_.processPending();
  flushDestroyed();
  inFrame_ = false;
}

void World::sendApplicationPause(bool paused) {
  const std::size_t n = objects_.size();
  for (std::size_t i = 0; i < n && i < objects_.size(); ++i) {
    SceneObject* o = objects_[i].get();
    if (o->destroyPending_) continue;
    for (std::size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      if (c->live_ && !c->destroyPending_) c->OnApplicationPause(paused);
    }
  }
}

}  // namespace engine
