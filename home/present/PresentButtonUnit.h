#pragma once
// One gift box of the present screen: tapped, it squeezes, then every box jumps and opens on its reward.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace PresentScene {

enum class BtnPos : std::int32_t { Left = 0, Center = 1, Right = 2, Num = 3 };

class PresentButtonUnit : public engine::Component {
 public:
  enum class TweenCbType { FinishedPushedAnimation = 0, FinishedJumpAnimation = 1 };
  static constexpr float DisabledAlpha = 0.4f;

  // Set in the scene.
  engine::Ref<engine::ui::Button> btn;
  engine::Ref<engine::ui::Image> presentImage;
  engine::Ref<engine::ui::Image> rewardImage;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::SceneObject> countPanel;
  engine::Ref<engine::ui::Text> countText;

  std::function<void(BtnPos)> cbPushed;
  std::function<void()> cbPushAnimFinished;
  std::function<void(BtnPos)> cbOpenAnimFinished;

  void Init(BtnPos btnPos);
  void Setup();
  void SetInfo(const engine::ui::Sprite& sprite, int count);
  void SetAlphaEnable(bool isEnable);
  void SetInteractable(bool isInteractable);
  // The opening jump, run on every box once the tapped one has squeezed.
  void PlayJump();

  BtnPos Pos() const { return myPos; }
  bool IsOpen() const { return isOpen; }
  int RewardCount() const { return rewardCount; }
  bool CountShown() const;
  float Alpha() const;
  bool Interactable() const;

 private:
  void onPushed();
  void onFinishedTween(TweenCbType type);
  void openIcon(bool open);

  engine::Ref<engine::SceneObject> goPresentImg;
  engine::Ref<engine::SceneObject> goRewardImg;
  BtnPos myPos = BtnPos::Left;
  int rewardCount = 0;
  bool isOpen = false;
};

}  // namespace PresentScene
