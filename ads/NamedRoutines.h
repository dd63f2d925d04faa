#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace SDKManagerBrellix {

// At most one running routine per name: starting a name stops the routine that ran under it.
class NamedRoutines {
 public:
  void Restart(engine::Component& owner, const std::string& name, engine::Routine routine);
  void Stop(const std::string& name);
  bool Running(const std::string& name) const;

 private:
  std::map<std::string, engine::RoutineHandle> routines;
};

}  // namespace SDKManagerBrellix
