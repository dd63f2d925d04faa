#pragma once
// The view that shows a fresh camera picture: the picture grows in, and after a moment the back button
// appears. Leaving it is where the home settles the day's sharing reward.
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine::ui {
class Button;
class RawImage;
}  // namespace engine::ui

namespace HomeScene {

class ScreenShotResultUI : public engine::Component {
 public:
  static constexpr const char* LayoutName = "ScreenShotResult";
  static constexpr const char* BackButtonName = "ScreenShotResultBackButton";
  // The interface names of its widgets, which the layout must hold.
  static constexpr std::array<const char*, 4> ElementNames = {"Contents", "ImageContents", "SSRawImage",
                                                              BackButtonName};
  static constexpr float ScaleFrom = 0.9f;
  static constexpr float ScaleSeconds = 0.42f;
  static constexpr float BackButtonDelay = 3.0f;

  engine::Ref<engine::ui::RawImage> ssRawImage;
  engine::Ref<engine::SceneObject> contents;
  engine::Ref<engine::SceneObject> imageContents;
  engine::Ref<engine::ui::Button> backButton;
  std::function<void()> cbBack;

  // Builds the layout at the top of the scene with the component on its root; null (with an error line
  // naming the file) when the layout cannot be read.
  static ScreenShotResultUI* Create();

  void Init();
  void SetActive(bool isActive);
  void SetActiveContents(bool isActive);
  void SetSSRawImage(const engine::TexturePtr& tex);
  // Shows the picture, lets it grow in, shows the back button after 3 s and then runs `cb`.
  void SetSSRawImageWithAnimation(const engine::TexturePtr& tex, std::function<void()> cb);
  bool IsShown() const;

 private:
  engine::Routine corDisplay(std::function<void()> cb);
  void onBack();
  engine::RoutineHandle display;
};

}  // namespace HomeScene
