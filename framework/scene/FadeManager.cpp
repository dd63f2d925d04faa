#include "framework/scene/FadeManager.h"

#include "engine/core/World.h"

namespace CommonMorvel {

namespace {
engine::Ref<FadeManager>& slot() {
  static engine::Ref<FadeManager> fade;
  return fade;
}
constexpr double kTick = 1.0 / 60.0;
}  // namespace

FadeManager& FadeManager::Instance() {
  FadeManager* f = slot().get();
  if (f && !f->destroyed() && !f->object().destroyed()) return *f;
  auto& o = engine::SceneObject::create("FadeCanvas");
  o.keepAcrossScenes();
  auto& made = o.addComponent<FadeManager>();
  slot() = engine::Ref<FadeManager>(&made);
  return made;
}

bool FadeManager::HasInstance() { return slot().get() != nullptr; }

void FadeManager::SetAlpha(float alpha) {
  setColor.a = alpha;
  apply();
}

void FadeManager::apply() {
  if (onColorChanged) onColorChanged(setColor);
}

void FadeManager::Open(std::function<void()> cb, float dur) { fade(0, std::move(cb), dur); }
void FadeManager::Close(std::function<void()> cb, float dur) { fade(1, std::move(cb), dur); }

void FadeManager::fade(float end, std::function<void()> cb, float dur) {
  routine.stop();
  routine = startRoutine(corFade(end, std::move(cb), dur));
}

engine::Routine FadeManager::corFade(float end, std::function<void()> cb, float dur) {
  const float ticks = dur * 60.0f;
  const float step = ticks > 0 ? (end - setColor.a) / ticks : end - setColor.a;
  bool done = false;
  while (!done) {
    if (end == 0 ? setColor.a <= 0 : setColor.a >= 1) done = true;
    setColor.a += step;
    apply();
    co_await engine::seconds(kTick);
  }
  setColor.a = end;
  apply();
  if (cb) cb();
}

}  // namespace CommonMorvel
