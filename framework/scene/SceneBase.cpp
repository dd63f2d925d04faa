#include "framework/scene/SceneBase.h"

#include "engine/core/World.h"

namespace CommonMorvel {

void SceneBase::SetActive(bool active) {
  isActive = active;
  auto* scene = engine::World::current().scenes().sceneByName(sceneName);
  if (!scene) return;
  // Roots are read first: hiding the manager's own object must not cut the pass short.
  for (auto* root : scene->rootObjects()) root->setActive(active);
}

}  // namespace CommonMorvel
