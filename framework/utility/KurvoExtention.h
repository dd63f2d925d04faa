#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace CommonMorvel {

// Plays tweens on one object one after another.
class KurvoExtention : public engine::Component, public engine::tween::MessageReceiver {
 public:
  // A tween operation (engine::tween::table::moveBy, scaleTo, punchRotation, ...) and its parameters.
  using Operation = std::function<engine::tween::Handle(engine::SceneObject&, const engine::tween::Table&)>;
  using Step = std::pair<Operation, engine::tween::Table>;

  // The first step starts at once; each later one starts when the one before it completes (that step's
  // own completion is replaced by the chaining). The target carries a KurvoExtention while chained
  // completions are still to come.
  static void SerialPlay(engine::SceneObject& target, std::vector<Step> param);

  // One chained completion: starts the next step (the parameter), then counts down.
  void HandleTweenComplete(const engine::tween::Value& param);
  bool receiveMessage(const std::string& method, const engine::tween::Value& param) override;

  int waitCount = 0;
};

}  // namespace CommonMorvel
