#pragma once
// Starts the event's falling particles when its object starts, while the event period runs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "home/world/WorldBase.h"

namespace World {

class WorldManager : public engine::Component {
 public:
  engine::Ref<WorldBase> worldEvent;

  void Start() override;
  WorldBase* Event() const { return worldEvent.get(); }
};

}  // namespace World
