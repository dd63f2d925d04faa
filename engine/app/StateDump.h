#pragma once
// The state dump: one JSON object made of members that the modules register. Members appear in the
// documented order (frame, clock, scenes, prefs, penguins, ghosts, counts, money, camera, ui, log),
// then any others in the order registered.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class StateDump {
 public:
  using Json = nlohmann::ordered_json;
  using Member = std::function<Json()>;

  static void add(const std::string& name, Member member);
  static void remove(const std::string& name);
  static Json build();
  static std::string text();  // pretty-printed, with a final line break
  // Writes to the path, or to standard output for "-". Returns an error text on failure.
  static std::optional<std::string> write(const std::string& path);
};

}  // namespace engine
