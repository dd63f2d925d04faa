/*
 * Shows the owned items as pages of slots and passes presses on to callbacks. The registered
 * builder makes the layout, adds the manager and fills in its widget references; Init must then
 * run to attach the handlers and create the slots. After that UpdateBtns does all the redrawing:
 * it reads the shared item list, bounds the page and fills or hides the slots. Presses come back
 * through onPut and onRemove. Nothing here changes the item list, so whoever does must call
 * UpdateBtns to refresh the box.
 */
#include "home/item/ItemSlotManager.h"

#include <cstdio>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/scene/SceneName.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/IngameTextManager.h"
#include "framework/utility/StringExtension.h"
#include "home/item/ItemDataListManager.h"
#include "home/item/SlotButton.h"

namespace ItemSlotScene {

namespace {

using engine::ui::Button;

// Null stands both for a missing object and for one without a Button, so callers need a single
// test.
Button* slotButtonNamed(engine::SceneObject& root, const char* name) {
  engine::SceneObject* o = engine::ui::findByName(root, name);
  return o ? o->getComponent<Button>() : nullptr;
}

// Pads the number with a zero, so "Slot" and 5 give "Slot05".
std::string twoDigits(const char* prefix, int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02d", prefix, i);
  return buf;
}

void playConfirm() { CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm); }

// A layout built under `parent`, or null with the loader's error line.
engine::SceneObject* buildLayout(const char* name, engine::Transform* parent) {
  auto loaded = engine::ui::LayoutFile::load(name);
  if (auto* err = std::get_if<std::string>(&loaded)) {
    engine::Log::error(*err);
    return nullptr;
  }
  return &std::get<engine::ui::LayoutFile>(loaded).build(parent);
}

void buildScene() {
  engine::SceneObject* root = buildLayout(ItemSlotManager::LayoutName, nullptr);
  if (!root) {
    // The scene still has its manager, so the home can go on without a box.
    engine::SceneObject::create(ItemSlotManager::LayoutName).addComponent<ItemSlotManager>();
    return;
  }
  // A widget that is not found leaves its reference null; Init and UpdateBtns test each one before
  // using it.
  auto& manager = root->addComponent<ItemSlotManager>();
  manager.centerPosTran = engine::ui::findByName(*root, "CenterPos");
  manager.pageCtrButtons[static_cast<int>(ItemSlotManager::PageCtrl::Next)] = slotButtonNamed(*root, "NextButton");
  manager.pageCtrButtons[static_cast<int>(ItemSlotManager::PageCtrl::Prev)] = slotButtonNamed(*root, "PrevButton");
  manager.backButton = slotButtonNamed(*root, "BackButton");
  manager.eggTransferButton = slotButtonNamed(*root, "EggTransferButton");
  if (auto* page = engine::ui::findByName(*root, "PageText")) manager.tmPage = page->getComponent<engine::ui::Text>();
}

}  // namespace

void ItemSlotManager::RegisterScene() {
  engine::SceneRegistry::instance().add(CommonMorvel::SceneName::ItemSlot, [](engine::Scene&) { buildScene(); });
}

void ItemSlotManager::Init() {
  // A second run would attach the click handlers twice and create another set of slots.
  if (initialized) return;
  initialized = true;
  // The handlers capture this Ref and test it, in case the manager is gone when a click arrives.
  engine::Ref<ItemSlotManager> self(this);
  // 1.
  currPage = 0;
  if (auto* b = backButton.get()) b->onClick.add([self] {
    CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonCancel);
    if (self) self->cbBackBtn.invoke();
  });
  if (auto* b = pageCtrButtons[static_cast<int>(PageCtrl::Prev)].get()) b->onClick.add([self] {
    playConfirm();
    if (!self) return;
    if (self->currPage > 0) --self->currPage;
    self->UpdateBtns(self->currPage);
  });
  if (auto* b = pageCtrButtons[static_cast<int>(PageCtrl::Next)].get()) b->onClick.add([self] {
    playConfirm();
    if (!self) return;
    // maxPage is the index of the last page, not the number of pages, so stepping onto it is
    // allowed.
    if (self->currPage < self->maxPage) ++self->currPage;
    self->UpdateBtns(self->currPage);
  });
  // 2.
  if (auto* b = eggTransferButton.get()) {
    b->onClick.add([self] {
      playConfirm();
      if (self && self->cbEggTransfer) self->cbEggTransfer();
    });
    if (auto* caption = b->object().getComponentInChildren<engine::ui::Text>(true))
      caption->setText(CommonMorvel::IngameTextManager::Instance().EggTransfer.OpenBtn);
    b->object().setActive(false);
  }
  // 3. and 4.
  engine::Transform* grid = centerPosTran ? &centerPosTran->transform() : &transform();
  // Rows are the outer loop, so slotButtonList runs left to right and then down, which is the
  // order UpdateBtns fills it in.
  for (int r = 0; r < SlotCountHeight; ++r) {
    for (int c = 0; c < SlotCountWidth; ++c) {
      const int index = r * SlotCountWidth + c;
      // Half the grid's width: (4 * 118 + 3 * 20) / 2 = 266. The vertical position below uses it
      // too, which centres the rows only while the height constants and row count match those of
      // the width.
      const float halfGrid = (SlotCountWidth * SlotSizeWidth + (SlotCountWidth - 1) * MarginSlotWidth) / 2;
      // The offset of the slot: index 0 is at (-207, 207), one step is 118 + 20 = 138, and index
      // 15 is at (207, -207).
      const engine::Vec2 at{-halfGrid + SlotSizeWidth / 2 + (SlotSizeWidth + MarginSlotWidth) * c,
                            halfGrid - SlotSizeHeight / 2 - (SlotSizeHeight + MarginSlotHeight) * r};
      if (engine::SceneObject* back = buildLayout(BackLayoutName, grid)) {
        back->setName(twoDigits("SlotBack", index));
        if (auto* rt = back->getComponent<engine::ui::RectTransform>()) rt->setAnchoredPosition(at);
        backRects.emplace_back(back);
      }
      engine::SceneObject* slotObject = buildLayout(SlotLayoutName, grid);
      if (!slotObject) continue;
      slotObject->setName(twoDigits("Slot", index));
      if (auto* rt = slotObject->getComponent<engine::ui::RectTransform>()) rt->setAnchoredPosition(at);
      auto& slot = slotObject->addComponent<SlotButton>();
      slot.button = slotObject->getComponent<Button>();
      slot.mark = engine::ui::findByName(*slotObject, "Mark");
      if (auto* image = engine::ui::findByName(*slotObject, "ItemImage"))
        slot.itemImage = image->getComponent<engine::ui::Image>();
      slot.cbPut = [self](int no, int id) {
        if (self) self->onPut(no, id);
      };
      slot.cbRemove = [self](int no, int id) {
        if (self) self->onRemove(no, id);
      };
      // Must follow the assignment of slot.button, because SlotButton::Init attaches the click
      // handler to it.
      slot.Init();
      slotButtonList.emplace_back(&slot);
    }
  }
  // 5.
  UpdateBtns(currPage);
}

void ItemSlotManager::UpdateBtns(int page) {
  const auto& items = ItemDataListManager::Instance().ItemList();
  const int count = static_cast<int>(items.size());
  // 2. (first, so that a page past the end after a shrink falls back onto the last one)
  maxPage = count / SlotCount;
  // An exactly full page must not open an empty one after it: 16 items give 16 / 16 = 1, lowered
  // to 0, while 17 items give 1 and keep it. An empty list stays at 0, shown as "1 / 1".
  if (count > 0 && count % SlotCount == 0) --maxPage;
  if (page > maxPage) page = maxPage;
  if (page < 0) page = 0;
  currPage = page;
  // 1.
  for (int i = 0; i < SlotCount; ++i) {
    const int index = page * SlotCount + i;
    // The list is shorter than SlotCount before Init, or when slot layouts failed to load.
    SlotButton* slot = i < static_cast<int>(slotButtonList.size()) ? slotButtonList[static_cast<std::size_t>(i)].get()
                                                                    : nullptr;
    if (!slot) continue;
    if (index < count) {
      const ItemData& d = items[static_cast<std::size_t>(index)];
      slot->UpdateBtn(d.No, d.Id, d.State == static_cast<std::int32_t>(ItemDataManager::State::Equip));
    } else {
      // Hiding does not clear the slot's number and id; they stay those of the last item shown
      // there.
      slot->SetActive(false);
    }
  }
  // 3.
  if (auto* b = pageCtrButtons[static_cast<int>(PageCtrl::Prev)].get()) b->setInteractable(currPage > 0);
  // With a single page both tests are 0 against 0, so both arrows are off.
  if (auto* b = pageCtrButtons[static_cast<int>(PageCtrl::Next)].get()) b->setInteractable(currPage < maxPage);
  // 4.
  if (auto* t = tmPage.get())
    t->setText(CommonMorvel::StringExtension::ToFormat("{0} / {1}", {std::to_string(currPage + 1),
                                                                      std::to_string(maxPage + 1)}));
}

// Reaches hidden slots as well, and UpdateBtns does not undo it, so the setting holds across page
// changes until the next call. The arrows and the back button are not affected.
void ItemSlotManager::SetInteractableSlotBtns(bool isInteractable) {
  for (auto& slot : slotButtonList)
    if (auto* s = slot.get()) s->SetInteractable(isInteractable);
}

void ItemSlotManager::onPut(int no, int id) {
  if (cbPut) cbPut(no, id);
}

void ItemSlotManager::onRemove(int no, int id) {
  if (cbRemove) cbRemove(no, id);
}

}  // namespace ItemSlotScene
