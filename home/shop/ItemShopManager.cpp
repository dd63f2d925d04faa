/*
 * Builds the shop scene from its layout and passes the player's choices on to whoever set the
 * callbacks. RegisterScene stores the builder, which runs when the scene is made and creates the
 * manager, the scroll view and a first row. Init then connects the buttons and the list. A press
 * on a row travels through the view's cbBuy to onBuy, which closes the shop and forwards the item
 * number.
 */
#include "home/shop/ItemShopManager.h"

#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/scene/SceneName.h"
#include "framework/scroll/InfiniteScroll.h"
#include "framework/scroll/InfiniteScrollLimited.h"
#include "framework/sound/SoundManager.h"
#include "home/shop/ShopAutomation.h"
#include "home/shop/ShopScrollNode.h"
#include "home/shop/ShopScrollView.h"
#include "home/shop/TipsManager.h"

namespace ItemShopScene {

namespace {

// Gives null both when the name is missing and when the object found has no button.
engine::ui::Button* shopButtonNamed(engine::SceneObject& root, const char* name) {
  engine::SceneObject* o = engine::ui::findByName(root, name);
  return o ? o->getComponent<engine::ui::Button>() : nullptr;
}

// A row built from its layout under `parent`, with its component bound to its widgets.
engine::SceneObject& buildRow(engine::Transform* parent) {
  // Static, so the layout is read once for all rows. A failed read is kept too: later rows do not
  // try again, they log the same error and take the fallback.
  static const auto layout = engine::ui::LayoutFile::load(ShopScrollNode::LayoutName);
  if (auto* err = std::get_if<std::string>(&layout)) {
    engine::Log::error(*err);
    // The fallback row still carries a ShopScrollNode, so the caller, which takes that component
    // from the row, works as usual. Bind is left out because there are no widgets to find.
    auto& empty = engine::SceneObject::create(ShopScrollNode::LayoutName, parent);
    empty.addComponent<engine::ui::RectTransform>().anchorAt({0.5f, 1}, {0, 0}, {620, 196});
    empty.addComponent<ShopScrollNode>();
    return empty;
  }
  engine::SceneObject& row = std::get<engine::ui::LayoutFile>(layout).build(parent);
  row.addComponent<ShopScrollNode>().Bind();
  return row;
}

void buildShopScene() {
  auto loaded = engine::ui::LayoutFile::load(ItemShopManager::LayoutName);
  if (auto* err = std::get_if<std::string>(&loaded)) {
    engine::Log::error(*err);
    // The scene keeps its manager, so the home goes on without a shop.
    engine::SceneObject::create(ItemShopManager::LayoutName).addComponent<ItemShopManager>();
    return;
  }
  engine::SceneObject& root = std::get<engine::ui::LayoutFile>(loaded).build(nullptr);
  auto& manager = root.addComponent<ItemShopManager>();
  manager.backButton = shopButtonNamed(root, "BackButton");
  manager.tutoButton = shopButtonNamed(root, "TutorialButton");
  if (auto* tips = engine::ui::findByName(root, "TipsText"))
    tips->addComponent<TipsManager>().textTips = tips->getComponent<engine::ui::Text>();

  engine::SceneObject* viewObj = engine::ui::findByName(root, "ScrollView");
  engine::SceneObject* viewport = engine::ui::findByName(root, "Viewport");
  engine::SceneObject* content = engine::ui::findByName(root, "Content");
  // Leaving here keeps a manager whose scrollView is empty. Init, SetActiveUI and CheckMoney
  // therefore test it before use.
  if (!viewObj || !viewport || !content) {
    engine::Log::error("ItemShop: the layout has no ScrollView/Viewport/Content");
    return;
  }
  viewport->addComponent<engine::ui::RectMask2D>();
  auto& scrollRect = viewObj->addComponent<engine::ui::ScrollRect>();
  scrollRect.horizontal = false;
  scrollRect.vertical = true;
  scrollRect.content = content->getComponent<engine::ui::RectTransform>();
  scrollRect.viewport = viewport->getComponent<engine::ui::RectTransform>();

  auto& list = content->addComponent<CommonMorvel::InfiniteScroll>();
  content->addComponent<CommonMorvel::InfiniteScrollLimited>();
  // The prototype is a real row under the content object, made by the same function as the rest.
  engine::SceneObject& prototype = buildRow(&content->transform());
  list.nodePrototype = prototype.getComponent<ShopScrollNode>();
  // Rows come from the layout through buildRow, so each one is bound to its own widgets rather
  // than to the prototype's.
  list.copyNode = buildRow;

  auto& view = viewObj->addComponent<ShopScrollView>();
  view.infiniteScroll = &list;
  view.scrollRect = &scrollRect;
  manager.scrollView = &view;
}

}  // namespace

void ItemShopManager::RegisterScene() {
  engine::SceneRegistry::instance().add(CommonMorvel::SceneName::ItemShop, [](engine::Scene&) { buildShopScene(); });
  ShopAutomation::Register();
}

void ItemShopManager::Init() {
  // A second run would add the click handlers again, and one press would then play its sound and
  // fire its signal twice.
  if (initialized) return;
  initialized = true;
  // The handlers hold a Ref instead of the bare pointer, so a press that arrives after the manager
  // is gone does not reach it.
  engine::Ref<ItemShopManager> self(this);
  if (auto* view = scrollView.get()) {
    view->cbBuy = [self](int no) {
      if (self) self->onBuy(no);
    };
    view->Init();
  }
  if (auto* b = backButton.get()) b->onClick.add([self] {
    CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonCancel);
    if (self) self->cbBackBtn.invoke();
  });
  if (auto* b = tutoButton.get()) b->onClick.add([self] {
    CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm);
    if (self) self->cbTutoBtn.invoke();
  });
}

// No money is taken here; only the number goes on. The shop is hidden first, so the receiver of
// cbBuy starts with the shop already closed.
void ItemShopManager::onBuy(int no) {
  SetActive(false);
  if (cbBuy) cbBuy(no);
}

// Switches the ScrollView object alone; the manager's own object keeps its state.
void ItemShopManager::SetActiveUI(bool isActive) {
  if (auto* view = scrollView.get()) view->object().setActive(isActive);
}

// Call it when the money has changed while the list exists; without a list it does nothing.
void ItemShopManager::CheckMoney() {
  if (auto* view = scrollView.get()) view->CheckMoney();
}

}  // namespace ItemShopScene
