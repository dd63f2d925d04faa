/*
 * Shows the title picture for the current language and, on request, fades it out and destroys its
 * object.
 */
#include "home/Title.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace HomeScene {

namespace {
constexpr float kStepSeconds = 0.016666668f;
constexpr int kSteps = 60;
}  // namespace

void Title::Start() {
  int language = cbLanguage ? cbLanguage() : 0;
  // A language without its own picture shows the English one.
  if (language < 0 || language >= static_cast<int>(sprites.size())) language = static_cast<int>(sprites.size()) - 1;
  if (auto* img = image.get(); img && language >= 0) img->sprite = sprites[static_cast<std::size_t>(language)];
}

void Title::StartFadeout() {
  if (fading_) return;
  fading_ = true;
  startRoutine(corFadeout());
}

engine::Routine Title::corFadeout() {
  engine::ui::Image* img = image.get();
  if (!img) co_return;
  const float endAlpha = 0;
  // Fixed from the starting alpha, so the fade's length does not depend on it: from 1 the step is
  // -1/60, giving about one second.
  const float step = (endAlpha - img->color.a) / kSteps;
  bool done = false;
  while (!done) {
    if (img->color.a <= 0) done = true;
    img->color.a += step;
    co_await engine::seconds(kStepSeconds);
    // The image may have gone during the wait, so it is fetched again.
    img = image.get();
    if (!img) co_return;
  }
  img->color.a = 0;
  object().destroy();
}

}  // namespace HomeScene
