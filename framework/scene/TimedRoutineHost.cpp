#include "framework/scene/TimedRoutineHost.h"

#include "engine/core/World.h"

namespace CommonMorvel {

namespace {
engine::Ref<TimedRoutineHost>& slot() {
  static engine::Ref<TimedRoutineHost> host;
  return host;
}
}  // namespace

TimedRoutineHost& TimedRoutineHost::Instance() {
  TimedRoutineHost* h = slot().get();
  if (h && !h->destroyed() && !h->object().destroyed() && h->isActiveAndEnabled()) return *h;
  auto& o = engine::SceneObject::create("TimedRoutineHost");
  o.keepAcrossScenes();
  auto& made = o.addComponent<TimedRoutineHost>();
  slot() = engine::Ref<TimedRoutineHost>(&made);
  return made;
}

engine::RoutineHandle TimedRoutineHost::StartStaticRoutine(engine::Routine routine) {
  return Instance().startRoutine(std::move(routine));
}

void TimedRoutineHost::OnDisable() {
  if (slot().get() == this) slot().reset();
  object().destroy();
}

}  // namespace CommonMorvel
