#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
class MeshRenderer;
}

namespace HomeScene {

// Coins and droppings scattered at start fade in over about 50 frames.
struct FadeAppear {
  static constexpr float AlphaStepPerFrame = 0.02f;
  static constexpr const char* StoppedWarning = "コルーチン中に強制終了";

  // "_Alpha" for this renderer only: the material stays shared by every copy.
  static void SetAlpha(engine::MeshRenderer* renderer, float alpha);
  static float Alpha(const engine::MeshRenderer* renderer);
  // Alpha from 0 up by 0.02 a frame to 1; the flag is set while it runs. Run it on the item's own object
  // so that hiding the item stops it (the item's OnDisable reports that).
  static engine::Routine Run(engine::Ref<engine::MeshRenderer> renderer, bool& isFadeAppearing);
  // Shows a pooled item: at full alpha, or (when asked and shown) fading in on `item`'s object, whose running
  // fade in `fadeRoutine` is stopped first.
  static void Show(engine::Component& item, engine::Ref<engine::MeshRenderer> renderer,
                   engine::RoutineHandle& fadeRoutine, bool& isFadeAppearing, bool isFadeAppear);
};

}  // namespace HomeScene
