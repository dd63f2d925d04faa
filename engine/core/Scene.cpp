/*
 * Registers scene builders by name and loads or unloads scenes through them. loadScene() and
 * unloadScene() only queue a request and hand back a shared operation; processPending() later
 * carries the queue out through loadSceneNow() and unloadNow() and marks each operation done.
 * While a builder runs, building_ points to its scene, which makes it the current scene for new
 * objects.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::vector<SceneObject*> Scene::rootObjects() const {
  std::vector<SceneObject*> roots;
  for (auto& o : World::current().objects())
    if (o->scene() == this && !o->transform().parent() && !o->destroyed()) roots.push_back(o.get());
  return roots;
}

SceneRegistry& SceneRegistry::instance() {
  static SceneRegistry registry;
  return registry;
}

void SceneRegistry::add(const std::string& name, Builder builder) {
  // A repeated name replaces the builder in place, so names() keeps its order and holds no
  // duplicates.
  for (auto& [n, b] : builders_) {
    if (n == name) {
      b = std::move(builder);
      return;
    }
  }
  builders_.emplace_back(name, std::move(builder));
}

bool SceneRegistry::has(const std::string& name) const { return find(name) != nullptr; }

// The pointer leads into builders_, so adding a new name can invalidate it.
const SceneRegistry::Builder* SceneRegistry::find(const std::string& name) const {
  for (auto& [n, b] : builders_)
    if (n == name) return &b;
  return nullptr;
}

std::vector<std::string> SceneRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [n, b] : builders_) out.push_back(n);
  return out;
}

std::shared_ptr<SceneOperation> SceneManager::loadScene(const std::string& name, LoadMode mode) {
  auto op = std::make_shared<SceneOperation>();
  op->sceneName = name;
  pending_.push_back({name, false, mode, op});
  return op;
}

std::shared_ptr<SceneOperation> SceneManager::unloadScene(const std::string& name) {
  auto op = std::make_shared<SceneOperation>();
  op->sceneName = name;
  pending_.push_back({name, true, LoadMode::Additive, op});
  return op;
}

Scene* SceneManager::loadSceneNow(const std::string& name, LoadMode mode) {
  // The lookup comes before anything is torn down, so an unknown name leaves the loaded scenes as
  // they were.
  const auto* builder = SceneRegistry::instance().find(name);
  if (!builder) {
    Log::error("no scene is registered under the name \"" + name + "\"");
    return nullptr;
  }
  if (mode == LoadMode::Single) {
    World::current().destroySceneObjects(nullptr, false);
    scenes_.clear();
    active_ = nullptr;
  }
  scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
  Scene* scene = scenes_.back().get();
  // An additive load keeps the present active scene; the new one takes over only when there is
  // none.
  if (!active_) active_ = scene;
  // A builder may itself load a scene, so the outer one is put back afterwards instead of null.
  Scene* outer = building_;
  building_ = scene;
  (*builder)(*scene);
  building_ = outer;
  // Set after the builder returns, so loadedSceneNames() leaves out a scene still being built.
  scene->loaded_ = true;
  return scene;
}

void SceneManager::unloadNow(Scene& scene) {
  World::current().destroySceneObjects(&scene, false);
  Scene* gone = &scene;
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == gone; }),
                scenes_.end());
  // Unloading the active scene A from A, B, C makes B active.
  if (active_ == gone) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void SceneManager::processPending() {
  // The queue is moved out first, so requests made by a builder wait for the next call.
  auto requests = std::move(pending_);
  pending_.clear();
  for (auto& r : requests) {
    if (r.unload) {
      Scene* s = sceneByName(r.name);
      if (!s) {
        Log::error("cannot unload the scene \"" + r.name + "\": it is not loaded");
        r.op->failed = true;
      } else {
        unloadNow(*s);
      }
    } else if (!loadSceneNow(r.name, r.mode)) {
      r.op->failed = true;
    }
    // Set on failure too, so a caller has to look at failed to tell the outcomes apart.
    r.op->isDone = true;
  }
}

Scene* SceneManager::activeScene() const { return active_; }
void SceneManager::setActiveScene(Scene* scene) { active_ = scene; }

Scene* SceneManager::sceneByName(const std::string& name) const {
  // Additive loads can repeat a name; the earliest loaded match wins.
  for (auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::vector<std::string> SceneManager::loadedSceneNames() const {
  std::vector<std::string> out;
  for (auto& s : scenes_)
    if (s->loaded()) out.push_back(s->name());
  return out;
}

void SceneManager::clear() {
  pending_.clear();
  scenes_.clear();
  active_ = nullptr;
  building_ = nullptr;
}

}  // namespace engine
