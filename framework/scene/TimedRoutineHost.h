#pragma once
#include "engine/core/Component.h"

namespace CommonMorvel {

// Runs routines that must outlive the scene that started them. Lives on its own surviving object,
// created on first use; hidden or disabled, it destroys its object and the next use makes a new one.
class TimedRoutineHost : public engine::Component {
 public:
  static TimedRoutineHost& Instance();
  static engine::RoutineHandle StartStaticRoutine(engine::Routine routine);
  void OnDisable() override;
};

}  // namespace CommonMorvel
