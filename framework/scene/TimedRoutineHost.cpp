/*
 * Keeps one host component on a surviving object and starts routines on it; a host that was
 * destroyed or switched off is replaced at the next use.
 */
#include "framework/scene/TimedRoutineHost.h"

#include "engine/core/World.h"

namespace CommonMorvel {

namespace {
engine::Ref<TimedRoutineHost>& hostSlot() {
  static engine::Ref<TimedRoutineHost> host;
  return host;
}
}  // namespace

TimedRoutineHost& TimedRoutineHost::Instance() {
  TimedRoutineHost* h = hostSlot().get();
  if (h && !h->destroyed() && !h->object().destroyed() && h->isActiveAndEnabled()) return *h;
  auto& o = engine::SceneObject::create("TimedRoutineHost");
  o.keepAcrossScenes();
  auto& made = o.addComponent<TimedRoutineHost>();
  hostSlot() = engine::Ref<TimedRoutineHost>(&made);
  return made;
}

engine::RoutineHandle TimedRoutineHost::StartStaticRoutine(engine::Routine routine) {
  return Instance().startRoutine(std::move(routine));
}

void TimedRoutineHost::OnDisable() {
  // The slot is cleared only if it still points to this host, so that a newer one stays
  // registered.
  if (hostSlot().get() == this) hostSlot().reset();
  object().destroy();
}

}  // namespace CommonMorvel
