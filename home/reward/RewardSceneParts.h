#pragma once

namespace engine {
class SceneObject;
}

namespace HomeScene {

class HomeManager;

// What the home scene holds for rewards and presents: the reward tables, the present button, the login
// bonus, and the present screen's scene.
struct RewardSceneParts {
  static void Build(engine::SceneObject& managers, HomeManager& home);
  static void Register();
};

}  // namespace HomeScene
