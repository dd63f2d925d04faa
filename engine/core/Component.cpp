/*
 * Turns a component on and off and ties its timed routines to its object. The enabled flag is
 * recorded even while the object is hidden, but the hooks run only while it is active, with live_
 * keeping OnEnable and OnDisable paired.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

const std::string& Component::name() const { return owner_->name(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!owner_ || !owner_->activeInHierarchy() || destroyPending_) return;
  if (enabled && !live_ && awoken_) {
    // Set before the hook runs, so a hook that calls setEnabled again sees the current state.
    live_ = true;
    if (!started_) owner_->world().noteStartPending(*this);
    OnEnable();
  } else if (!enabled && live_) {
    live_ = false;
    OnDisable();
  }
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!owner_ || !owner_->activeInHierarchy() || destroyPending_) {
    Log::warning("routine not started: the object \"" + (owner_ ? owner_->name() : std::string()) +
                 "\" is hidden or destroyed");
    return {};
  }
  return owner_->world_->routines().start(std::move(routine), owner_, this);
}

void Component::stopRoutine(RoutineHandle& handle) { handle.stop(); }

void Component::stopAllRoutines() {
  if (owner_) owner_->world_->routines().stopStartedBy(this);
}

}  // namespace engine
