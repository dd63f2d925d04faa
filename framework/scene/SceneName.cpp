/*
 * Gives scenes without a builder a minimal one, and tells sub-scenes from Logo, Home and
 * LanguageSelect.
 */
#include "framework/scene/SceneName.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/scene/SceneBase.h"

namespace CommonMorvel {

// Works by exclusion, so a name that is not in All also counts as a sub-scene.
bool SceneName::IsSubScene(const std::string& name) {
  return name != Logo && name != Home && name != LanguageSelect;
}

void SceneName::RegisterAll() {
  auto& registry = engine::SceneRegistry::instance();
  for (const char* name : All) {
    // A builder registered earlier is kept.
    if (registry.has(name)) continue;
    std::string n = name;
    registry.add(n, [n](engine::Scene&) {
      auto& root = engine::SceneObject::create(n);
      if (IsSubScene(n)) root.addComponent<SceneBase>();
    });
  }
}

}  // namespace CommonMorvel
