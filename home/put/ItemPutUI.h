#pragma once
// The overlay of a placement: decide, cancel and two arrows, which turn a piece of furniture or a carpet,
// or step to the next or previous penguin for a hat.
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Button;
}

namespace HomeScene {

class ItemPutUI : public engine::Component {
 public:
  // ItemPutManager::Mode, by number.
  enum class Mode { None = -1, Hat = 0, Furniture = 1, Carpet = 2 };

  static constexpr const char* LayoutName = "ItemPutUI";
  static constexpr std::array<const char*, 5> ElementNames = {"ItemPutUI", "DecideButton", "CancelButton",
                                                              "NextButton", "PrevButton"};

  engine::Ref<engine::ui::Button> btnDecide;
  engine::Ref<engine::ui::Button> btnCancel;
  engine::Ref<engine::ui::Button> btnNext;
  engine::Ref<engine::ui::Button> btnPrev;
  // The arrows' pictures: stepping between penguins, and turning.
  std::array<engine::ui::Sprite, 2> penArrowSprites;
  std::array<engine::ui::Sprite, 2> turnArrowSprites;

  std::function<void()> cbDecide, cbCancel, cbNextPen, cbPrevPen, cbRightRot, cbLeftRot;

  // Finds the widgets by name below `root` (the layout's root) and adds the component to it.
  static ItemPutUI& Bind(engine::SceneObject& root);

  void Init();
  void SetActive(bool isActive);
  void Setup(Mode mode);
  void setActiveNextPrevBtn(bool isActive);
  void SetInteractableDecideBtn(bool isInteractable);
  bool IsActive() const;
  bool IsDecideInteractable() const;
  Mode CurrMode() const { return currMode; }

 private:
  void onArrow(bool isNext);

  Mode currMode = Mode::None;
  bool initialized = false;
};

}  // namespace HomeScene
