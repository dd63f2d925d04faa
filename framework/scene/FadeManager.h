#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace CommonMorvel {

// The black full-screen fade used at every scene change. Lives on its own surviving object "FadeCanvas"
// (a canvas drawn above all others, order 900) whose child "FadeFrontImage" is the full-screen image;
// created on first use, black and opaque. The image takes no touches.
class FadeManager : public engine::Component {
 public:
  static FadeManager& Instance();
  static bool HasInstance();

  void SetAlphaOne() { SetAlpha(1); }
  void SetAlphaZero() { SetAlpha(0); }
  void SetAlpha(float alpha);
  float Alpha() const { return setColor.a; }
  const engine::Color& Color() const { return setColor; }

  // Fades towards clear (Open) or black (Close) over about `dur` seconds, then calls cb. A new fade stops
  // the running one, whose callback is then never called.
  void Open(std::function<void()> cb = nullptr, float dur = 0.3f);
  void Close(std::function<void()> cb = nullptr, float dur = 0.3f);
  bool IsFading() const { return routine.running(); }

  // Called whenever the colour changes.
  std::function<void(const engine::Color&)> onColorChanged;

  static constexpr int SortingOrder = 900;
  engine::Ref<engine::ui::Image> image;

 private:
  void fade(float end, std::function<void()> cb, float dur);
  engine::Routine corFade(float end, std::function<void()> cb, float dur);
  void apply();

  engine::Color setColor{0, 0, 0, 1};
  engine::RoutineHandle routine;
};

}  // namespace CommonMorvel
