#pragma once
// The item shop ("SceneItemShop", over the home scene): the list of everything on sale, the back and
// how-to-play buttons and the tips. A purchase hides the shop and hands the item's number on.
#include <array>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"
#include "framework/scene/SceneBase.h"

namespace engine::ui {
class Button;
}

namespace ItemShopScene {

class ShopScrollView;

class ItemShopManager : public CommonMorvel::SceneBase {
 public:
  static constexpr const char* LayoutName = "ItemShop";
  // The widgets the shop's layout must hold.
  static constexpr std::array<const char*, 7> ElementNames = {"ItemShop",       "ScrollView", "Viewport", "Content",
                                                              "TutorialButton", "BackButton", "TipsText"};
  static constexpr std::array<const char*, 8> NodeElementNames = {
      "ShopScrollNode", "ItemBackImage", "ItemImage",  "IconCover",
      "CoverText",      "TxtItemName",   "PriceText",  "BuyButton"};

  engine::Ref<ShopScrollView> scrollView;
  engine::Ref<engine::ui::Button> backButton;
  engine::Ref<engine::ui::Button> tutoButton;
  engine::ui::Signal<> cbBackBtn;
  engine::ui::Signal<> cbTutoBtn;
  std::function<void(int no)> cbBuy;

  // Registers the scene's builder (after SceneName::RegisterAll) and the shop's dump and script command.
  static void RegisterScene();

  void Init();
  void SetActiveUI(bool isActive);
  void CheckMoney();

 private:
  void onBuy(int no);
  bool initialized = false;
};

}  // namespace ItemShopScene
