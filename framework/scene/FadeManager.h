#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace CommonMorvel {

// The black full-screen fade used at every scene change. Lives on its own surviving object "FadeCanvas",
// created on first use, black and opaque.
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

  // Called whenever the colour changes (the interface draws the fade image from it).
  std::function<void(const engine::Color&)> onColorChanged;

 private:
  void fade(float end, std::function<void()> cb, float dur);
  engine::Routine corFade(float end, std::function<void()> cb, float dur);
  void apply();

  engine::Color setColor{0, 0, 0, 1};
  engine::RoutineHandle routine;
};

}  // namespace CommonMorvel
