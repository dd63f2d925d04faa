#include "ads/NamedRoutines.h"

namespace SDKManagerBrellix {

void NamedRoutines::Restart(engine::Component& owner, const std::string& name, engine::Routine routine) {
  Stop(name);
  // The handle is kept before the routine can run a step: it may restart or stop its own name.
  auto& slot = routines[name];
  slot = owner.startRoutine(std::move(routine));
}

void NamedRoutines::Stop(const std::string& name) {
  auto it = routines.find(name);
  if (it == routines.end()) return;
  engine::RoutineHandle handle = it->second;
  it->second = {};
  handle.stop();
}

bool NamedRoutines::Running(const std::string& name) const {
  auto it = routines.find(name);
  return it != routines.end() && it->second.running();
}

}  // namespace SDKManagerBrellix
