#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// The stages of a frame that other engine modules plug into, in the order they run.
enum class Stage {
  Input,     // (1) read input
  Physics,   // (3) physics steps and their contact events
  Draw,      // (7) drawing of the world
  Overlay,   // (7b) drawing of the user interface over the world
  PostDraw,  // (8a) after drawing, before end-of-frame routines (screen capture requests)
};

// Every live scene object, the loaded scenes, game time and the timed routines. One world runs at a
// time; World::reset() gives tests a fresh one.
class World {
 public:
  static World& current();
  static void reset();

  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  SceneObject& createObject(std::string name, Transform* parent = nullptr);
  void destroy(SceneObject& object);
  void destroy(Component& component);
  // Runs the destruction of everything marked so far (normally frame stage 9).
  void flushDestroyed();

  // Runs one frame of `dt` seconds through every stage.
  void runFrame(float dt);
  // Sends the application's pause or resume to every live component.
  void sendApplicationPause(bool paused);

  const Time& time() const { return time_; }
  Time& time() { return time_; }
  RoutineScheduler& routines() { return *routines_; }
  SceneManager& scenes() { return scenes_; }

  using StageHook = std::function<void()>;
  // Returns an id for removeHook. Hooks of one stage run in the order added.
  int addHook(Stage stage, StageHook hook);
  void removeHook(int id);

  // A service that lives as long as this world (the physics world, the renderer's scene lists, ...):
  // created on first use, destroyed after every object of the world.
  template <class T>
  T& extension() {
    auto key = std::type_index(typeid(T));
    auto it = extensions_.find(key);
    if (it == extensions_.end()) {
      auto owned = std::shared_ptr<void>(std::make_shared<T>());
      it = extensions_.emplace(key, std::move(owned)).first;
      extensionOrder_.push_back(it->second);
    }
    return *static_cast<T*>(it->second.get());
  }
  template <class T>
  T* findExtension() const {
    auto it = extensions_.find(std::type_index(typeid(T)));
    return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  std::size_t objectCount() const { return objects_.size(); }

  template <class T>
  T* findFirstActive() const {
    for (auto& o : objects_) {
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      for (auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed() && c->enabled()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findAllActive() const {
    std::vector<T*> out;
    for (auto& o : objects_) {
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      for (auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed() && c->enabled()) out.push_back(t);
    }
    return out;
  }
  SceneObject* findObject(const std::string& name) const;  // first active object of that name

  // Used by SceneManager.
  void destroySceneObjects(const Scene* scene, bool includeSurvivors);
  bool frameInProgress() const { return inFrame_; }

 private:
  friend class SceneObject;
  friend class Component;
  void runHooks(Stage stage);
  void startAndUpdate();
  void runStarts();
  void lateUpdate();
  // A component went live without having started: the next start pass starts it.
  void noteStartPending(Component& component);
  // A component with an Update or a LateUpdate was added / is being freed.
  void noteFrameHooks(Component& component);
  void forgetFrameHooks(const Component& component);
  void destroyNow(SceneObject& object);
  void destroyComponentNow(Component& component);

  Time time_;
  std::unique_ptr<RoutineScheduler> routines_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Ref<SceneObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  struct Hook {
    int id;
    Stage stage;
    StageHook fn;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  std::uint64_t nextSerial_ = 1;
  std::int64_t fixedFrames_ = 0;
  double variableTime_ = 0;
  bool inFrame_ = false;
  // The components whose type has an Update (a LateUpdate), in the order the frame passes run them:
  // objects in the order they were made, then their components in the order added. Most components
  // have neither hook, so the passes do not visit them. Entries stay until the component is freed.
  class PassList {
   public:
    void add(Component& component);
    void remove(const Component& component);
    void removeOnFreedObjects();
    // Calls fn on every listed component of an object older than `serialLimit`, in order. Components
    // listed during the pass wait for the next one: they have not started yet.
    template <class Fn>
    void forEach(std::uint64_t serialLimit, Fn&& fn);

   private:
    struct Entry {
      std::uint64_t objectSerial;
      std::uint64_t componentSerial;
      Component* component;
    };
    static bool before(const Entry& a, const Entry& b);
    static constexpr std::size_t kFetchAhead = 4;
    void insert(const Entry& entry);
    std::vector<Entry> items_;
    std::vector<Entry> added_;  // listed while a pass runs
    std::size_t cursor_ = 0;
    bool inPass_ = false;
  };
  PassList updaters_, lateUpdaters_;
  // Components that went live before their Start, in the order the start pass reaches them (object
  // order, then component order); the pass checks each again when it comes to it.
  struct StartEntry {
    std::uint64_t objectSerial;
    std::uint64_t componentSerial;
    Ref<Component> component;
  };
  std::vector<StartEntry> startQueue_;  // for the next start pass
  std::vector<StartEntry> startHeap_;   // the pass that runs (a min-heap)
  bool inStartPass_ = false;
  std::uint64_t startSerialLimit_ = 0;
  std::uint64_t startCursorObject_ = 0, startCursorComponent_ = 0;
  std::uint64_t nextComponentSerial_ = 1;
  std::unordered_map<std::type_index, std::shared_ptr<void>> extensions_;
  std::vector<std::shared_ptr<void>> extensionOrder_;
};

}  // namespace engine
