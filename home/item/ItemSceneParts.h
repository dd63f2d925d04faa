#pragma once

namespace engine {
class SceneObject;
}

namespace HomeScene {

class HomeManager;
class Population;

// What the home scene holds for owned items: the catalogue and its picture tables, the placement with its
// overlay, cursor and materials, and the parents of the placed furniture and carpets.
struct ItemSceneParts {
  static void Build(engine::SceneObject& managers, Population& population, HomeManager& home);
  // The item templates, the item box and era-name scenes, and the dump members of items and placement.
  static void Register();
};

}  // namespace HomeScene
