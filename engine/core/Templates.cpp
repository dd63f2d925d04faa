/*
 * Finds a template by walking one list of name and factory pairs from the front, then calls the
 * matching factory to build the object under the given parent.
 */
#include "engine/core/Templates.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

Templates& Templates::instance() {
  static Templates t;
  return t;
}

void Templates::add(const std::string& name, Factory factory) {
  for (auto& [n, f] : factories_) {
    if (n == name) {
      // Replaced in place, so a name is listed once and names() still gives the order of first
      // registration.
      f = std::move(factory);
      return;
    }
  }
  factories_.emplace_back(name, std::move(factory));
}

bool Templates::has(const std::string& name) const {
  for (auto& [n, f] : factories_)
    if (n == name) return true;
  return false;
}

SceneObject* Templates::instantiate(const std::string& name, Transform* parent) const {
  for (auto& [n, f] : factories_)
    if (n == name) return &f(parent);
  Log::error("no template is registered under the name \"" + name + "\"");
  return nullptr;
}

std::vector<std::string> Templates::names() const {
  std::vector<std::string> out;
  for (auto& [n, f] : factories_) out.push_back(n);
  return out;
}

}  // namespace engine
