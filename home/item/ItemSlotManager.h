#pragma once
// The item box ("SceneItemSlot", over the home scene): the owned items on pages of 4 x 4 slots, the page
// arrows and the page text, the back button, and the hidden entry to the egg transfer.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"
#include "framework/scene/SceneBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace ItemSlotScene {

class SlotButton;

class ItemSlotManager : public CommonMorvel::SceneBase {
 public:
  static constexpr int SlotCountWidth = 4;
  static constexpr int SlotCountHeight = 4;
  static constexpr int SlotCount = SlotCountWidth * SlotCountHeight;
  static constexpr float MarginSlotWidth = 20.0f;
  static constexpr float MarginSlotHeight = 20.0f;
  static constexpr float SlotSizeWidth = 118.0f;
  static constexpr float SlotSizeHeight = 118.0f;

  enum class PageCtrl { Next = 0, Prev = 1 };
  enum class SlotSpriteType { Orange = 0, Pink = 1 };

  static constexpr const char* LayoutName = "ItemSlot";
  static constexpr const char* SlotLayoutName = "ItemSlotButton";
  static constexpr const char* BackLayoutName = "ItemSlotBack";
  // The widgets the box's layout must hold.
  static constexpr std::array<const char*, 7> ElementNames = {"ItemSlot",   "CenterPos", "PrevButton",
                                                              "NextButton", "BackButton", "PageText",
                                                              "EggTransferButton"};
  static constexpr std::array<const char*, 3> SlotElementNames = {"SlotButton", "ItemImage", "Mark"};
  static constexpr std::array<const char*, 1> BackElementNames = {"SlotBack"};

  // Set where the scene is built.
  engine::Ref<engine::SceneObject> centerPosTran;
  std::array<engine::Ref<engine::ui::Button>, 2> pageCtrButtons;
  engine::Ref<engine::ui::Button> backButton;
  engine::Ref<engine::ui::Text> tmPage;
  engine::Ref<engine::ui::Button> eggTransferButton;

  engine::ui::Signal<> cbBackBtn;
  std::function<void(int no, int id)> cbPut;
  std::function<void(int no, int id)> cbRemove;
  // The egg transfer screen is opened from here; the button stays hidden unless something shows it.
  std::function<void()> cbEggTransfer;

  // Registers the scene's builder (after SceneName::RegisterAll).
  static void RegisterScene();

  void Init();
  void UpdateBtns(int page);
  void SetInteractableSlotBtns(bool isInteractable);
  int CurrPage() const { return currPage; }
  int MaxPage() const { return maxPage; }
  const std::vector<engine::Ref<SlotButton>>& Slots() const { return slotButtonList; }

 private:
  void onPut(int no, int id);
  void onRemove(int no, int id);

  std::vector<engine::Ref<engine::SceneObject>> backRects;
  std::vector<engine::Ref<SlotButton>> slotButtonList;
  int currPage = 0;
  int maxPage = 0;
  bool initialized = false;
};

}  // namespace ItemSlotScene
