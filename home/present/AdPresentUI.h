#pragma once
// The present button's view: the swinging gift, the pulsing video mark while it can be pressed, the
// remaining wait as "HH MM" with a blinking colon, and the error mark while no video is ready.
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/time/DateTime.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Common {

class AdPresentUI : public engine::Component {
 public:
  static constexpr const char* LayoutName = "AdPresent";
  enum class PresentImageColorType { Enable = 0, Disable = 1 };

  // Set in the scene.
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Image> presentImage;
  engine::Ref<engine::SceneObject> cmMark;
  engine::Ref<engine::SceneObject> timeLabel;
  engine::Ref<engine::ui::Text> timeText;
  engine::Ref<engine::SceneObject> coron;
  engine::Ref<engine::SceneObject> errorMark;
  std::array<engine::Color, 2> presentImageColors = {engine::Color{1, 1, 1, 1}, engine::Color{0.62f, 0.68f, 0.78f, 1}};

  // Builds the view from its layout on a canvas of its own; null (with an error line) without it.
  static AdPresentUI* Build();

  void Init(std::function<void()> cb);
  void SetActive(bool isActive);
  void SetInteractable(bool isInteractable);
  void SetCanPushDate(const CommonMorvel::DateTime& dt);
  void SetActiveTimeLabel(bool isActive);
  void SetActiveErrorMark(bool isActive);
  void Update() override;

  bool IsShown() const;
  bool IsInteractable() const;
  bool IsTimeLabelShown() const;
  bool IsErrorMarkShown() const;
  std::string TimeText() const;

 private:
  void onPressed();
  void updateCanPushTimeRemain();

  std::function<void()> cbPressed;
  // No countdown while unset.
  std::optional<CommonMorvel::DateTime> canPushDateTime;
  engine::tween::Handle swing;
  engine::tween::Handle pulse;
};

}  // namespace Common
