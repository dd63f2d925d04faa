#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

// Template objects: factories that build a new object tree, registered by name so that authored data
// can refer to them. "Copying the template" means calling it.
class Templates {
 public:
  using Factory = std::function<SceneObject&(Transform* parent)>;
  static Templates& instance();
  void add(const std::string& name, Factory factory);
  bool has(const std::string& name) const;
  // Builds a copy under `parent` (or as a root of the current scene); null and an error line when the name
  // is unknown.
  SceneObject* instantiate(const std::string& name, Transform* parent = nullptr) const;
  std::vector<std::string> names() const;

 private:
  std::vector<std::pair<std::string, Factory>> factories_;
};

}  // namespace engine
