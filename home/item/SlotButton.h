#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace ItemSlotScene {

// One slot of the item box: the item's picture on the background of its kind, and the mark of an item that
// stands in the world. Pressing it asks to place the item, or to take a placed one back.
class SlotButton : public engine::Component {
 public:
  // Set where the slot is made.
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::SceneObject> mark;
  engine::Ref<engine::ui::Image> itemImage;

  std::function<void(int no, int id)> cbPut;
  std::function<void(int no, int id)> cbRemove;

  // Takes its own object and the button's image and attaches the click handler.
  void Init();
  void UpdateBtn(int no, int id, bool isEquip);
  void SetInteractable(bool isInteractable);
  void SetActive(bool isActive);

  int No() const { return no; }
  int Id() const { return id; }
  bool IsEquip() const { return isEquip; }

 private:
  void onClick();

  engine::Ref<engine::SceneObject> go;
  engine::Ref<engine::ui::Image> backImage;
  int no = -1;
  int id = -1;
  bool isEquip = false;
};

}  // namespace ItemSlotScene
