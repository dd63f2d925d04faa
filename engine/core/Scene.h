#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: a name and the root objects its builder created (plus any created in it later).
class Scene {
 public:
  explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool loaded() const { return loaded_; }
  std::vector<SceneObject*> rootObjects() const;

 private:
  friend class SceneManager;
  std::string name_;
  int handle_;
  bool loaded_ = false;
};

// Scene builders by name. A builder creates the scene's root objects; it runs inside the load, with the
// new scene as the current one.
class SceneRegistry {
 public:
  using Builder = std::function<void(Scene&)>;
  static SceneRegistry& instance();
  void add(const std::string& name, Builder builder);
  bool has(const std::string& name) const;
  const Builder* find(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  std::vector<std::pair<std::string, Builder>> builders_;
};

// Progress of a background scene load or unload; done on a later frame.
struct SceneOperation {
  std::string sceneName;
  bool isDone = false;
  bool failed = false;
};

enum class LoadMode { Single, Additive };

class SceneManager {
 public:
  // Requests are carried out at the end of the frame in which they are made; the operation reports done
  // from then on, so a routine waiting on it resumes on the next frame.
  std::shared_ptr<SceneOperation> loadScene(const std::string& name, LoadMode mode = LoadMode::Single);
  std::shared_ptr<SceneOperation> unloadScene(const std::string& name);
  // Builds a scene at once (used at start-up and by tests).
  Scene* loadSceneNow(const std::string& name, LoadMode mode = LoadMode::Single);

  Scene* activeScene() const;
  void setActiveScene(Scene* scene);
  Scene* sceneByName(const std::string& name) const;
  std::vector<std::string> loadedSceneNames() const;
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  // The scene new objects go into: the one being built, else the active one.
  Scene* currentScene() const { return building_ ? building_ : activeScene(); }

  void processPending();  // frame stage 9
  void clear();

 private:
  struct Request {
    std::string name;
    bool unload;
    LoadMode mode;
    std::shared_ptr<SceneOperation> op;
  };
  void unloadNow(Scene& scene);
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<Request> pending_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  int nextHandle_ = 1;
};

}  // namespace engine
