#pragma once
// The title picture that covers the home screen while it loads, in the player's language. It fades out
// once, over 61 steps of a sixtieth of a second, and then goes away.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
}

namespace HomeScene {

class Title : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> image;
  std::vector<engine::ui::Sprite> sprites;  // by language: Japanese, Chinese, English
  // The language whose picture shows; the text tables give it.
  std::function<int()> cbLanguage = [] { return 0; };

  void StartFadeout();
  void Start() override;
  bool IsFading() const { return fading_; }

 private:
  engine::Routine corFadeout();
  bool fading_ = false;
};

}  // namespace HomeScene
