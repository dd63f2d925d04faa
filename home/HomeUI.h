#pragma once
// The home screen's overlay: the footer (meal, wash, shop, box), the information button, the four buttons
// shown while the camera is zoomed on a penguin, the night effect switch and three attention marks. It
// plays each button's sound and raises one event per button; what a button does is attached by the home
// controller.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Button;
}

namespace HomeScene {

class HomeUI : public engine::Component {
 public:
  enum class FooterBtnType { Meal = 0, Wash = 1, Shop = 2, Box = 3, Num = 4 };
  enum class PostEffectToggleType { ON = 0, OFF = 1 };
  static constexpr int NameDispTypeHide = 0;

  // The interface names of its widgets, which the layout must hold.
  static constexpr std::array<const char*, 16> ElementNames = {
      "HomeUI",           "MealButton",       "WashButton",       "ShopButton",
      "BoxButton",        "InfoButton",       "CameraButton",     "PenNameEditButton",
      "ZoomOutButton",    "NameDispTypeChangeButton", "PostEffectButton", "MealUseCoinLabel",
      "ShopAttentionMark", "BoxAttentionMark", "CameraAttentionMark", "MoneyScoreLabel"};

  // Finds the widgets by name below `overlay` (the "HomeUI" object of the home canvas) and adds the
  // component to it.
  static HomeUI& Bind(engine::SceneObject& overlay);

  std::array<engine::Ref<engine::ui::Button>, 4> footerButtons;
  engine::Ref<engine::SceneObject> mealUseCoinLabel;
  engine::Ref<engine::SceneObject> shopAttentionMark;
  engine::Ref<engine::SceneObject> boxAttentionMark;
  engine::Ref<engine::SceneObject> cameraAttentionMark;
  engine::Ref<engine::ui::Button> infoButton;
  engine::Ref<engine::ui::Button> cameraButton;
  engine::Ref<engine::ui::Button> penNameEditButton;
  engine::Ref<engine::ui::Button> zoomOutButton;
  engine::Ref<engine::ui::Button> nameDispTypeChangeButton;
  engine::Ref<engine::ui::Button> postEffectButton;
  std::vector<engine::ui::Sprite> nameDispSprites;
  std::array<engine::ui::Sprite, 2> postEffectBtnSprites;

  engine::ui::Signal<> cbMealBtn, cbCleanBtn, cbShopBtn, cbBoxBtn, cbCreditBtn, cbCameraBtn, cbPenNameEditBtn,
      cbPenNameChangeDispType, cbZoomOutBtn, cbPostEffectButton;

  bool isPermitWashBtn = true;
  bool isPermitPenNameEditBtn = true;

  // What the overlay asks of screens still to come; each has the answer a new player's game gives.
  std::function<int()> cbOwnedItemCount = [] { return 0; };          // the item box's count
  std::function<bool()> cbIsPostEffectEnable = [] { return true; };  // the saved night effect setting
  std::function<int()> cbLoadNameDispType = [] { return 3; };        // the saved name label display type

  void InteractableBtn(FooterBtnType type, bool isInteractable);
  void InteractableUsualBtns(bool isInteractable);
  void PermitWashBtn(bool isPermit);
  void InteractablePenNameEditBtn(bool isInteractable);
  void InteractableCameraBtn(bool isInteractable);
  void SetActive(bool isActive);
  void SetActiveCameraBtn(bool isActive);
  void SetActivePenguinNameEditBtn(bool isActive);
  void SetActiveZoomOutBtn(bool isActive);
  void SetActiveNameShowHideBtn(bool isActive);
  void SetActiveInfoBtn(bool isActive);
  void SetActiveAttentionBox(bool isActive);
  void SetActiveAttentionCam(bool isActive);
  void setActiveAttentionShop(bool isActive);
  void checkPostEffectBtnImage();
  void checkShowHideBtnImage();

  bool IsWashInteractable() const;

  void Start() override;

 private:
  void interactableBoxBtn(bool isInteractable);
  void interactableWashBtn(bool isInteractable);
  void onButtonWash();
  void attachHandlers();
  engine::ui::Button* footer(FooterBtnType type) const;
};

}  // namespace HomeScene
