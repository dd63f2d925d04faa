#pragma once
#include <nlohmann/json.hpp>

namespace HomeScene {

// The state dump's "penguins" (each penguin object on the field) and "ghosts".
struct HomeDump {
  static nlohmann::ordered_json Penguins();
  static nlohmann::ordered_json Ghosts();
  static void Register();
};

}  // namespace HomeScene
