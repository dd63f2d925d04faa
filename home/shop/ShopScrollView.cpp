/*
 * Fills the shop's rows from its own copy of the item list and passes a row's buy request up to
 * the view's callback. Init takes the list, wraps the scroll's row factory so that a row gets its
 * two callbacks as it is built, and only then starts the scroll. From there a row asks for its
 * item by index and reports a purchase by item number. ScrollTo works from the same list, so an
 * item's place in it fixes how far the content moves.
 */
#include "home/shop/ShopScrollView.h"

#include <algorithm>

#include "economy/item/ItemDataBase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/scroll/InfiniteScroll.h"
#include "home/shop/ShopScrollNode.h"

namespace ItemShopScene {

void ShopScrollView::Init() {
  engine::Log::info("ショップスクロールビュー初期化");
  items_ = Common::ItemDataBase::HasInstance() ? Common::ItemDataBase::Instance()->GetItemList()
                                               : std::vector<Common::ItemParam>{};
  auto* scroll = infiniteScroll.get();
  if (!scroll) return;
  engine::Ref<ShopScrollView> self(this);
  // Every row (the template's copies included) looks its item up in this list and buys through here.
  auto wire = [self](engine::SceneObject& row) {
    if (auto* node = row.getComponent<ShopScrollNode>()) {
      node->itemAt = [self](int index) -> const Common::ItemParam* {
        // Null tells the row that there is no item at this index. Any other result points into
        // items_ and holds only until Init replaces the list.
        if (!self || index < 0 || index >= static_cast<int>(self->items_.size())) return nullptr;
        return &self->items_[static_cast<std::size_t>(index)];
      };
      node->cbBuy = [self](int no) {
        if (self) self->onBuy(no);
      };
    }
  };
  // The old factory is copied out first because the new one calls it; reading scroll->copyNode
  // inside the lambda would make it call itself without end.
  auto build = scroll->copyNode;
  scroll->copyNode = [build, wire](engine::Transform* parent) -> engine::SceneObject& {
    engine::SceneObject& row = build(parent);
    wire(row);
    return row;
  };
  scroll->Init(static_cast<int>(items_.size()));
}

std::vector<ShopScrollNode*> ShopScrollView::rows() const {
  std::vector<ShopScrollNode*> out;
  if (auto* scroll = infiniteScroll.get())
    for (const auto& r : scroll->nodes())
      if (r)
        if (auto* node = r->object().getComponent<ShopScrollNode>()) out.push_back(node);
  return out;
}

void ShopScrollView::CheckMoney() {
  for (auto* row : rows()) row->CheckMoney();
}

void ShopScrollView::onBuy(int itemNo) {
  if (cbBuy) cbBuy(itemNo);
}

bool ShopScrollView::ScrollTo(int no) {
  auto it = std::find_if(items_.begin(), items_.end(), [no](const Common::ItemParam& p) { return p.no == no; });
  auto* scroll = infiniteScroll.get();
  if (it == items_.end() || !scroll) return false;
  auto* content = scroll->getComponent<engine::ui::RectTransform>();
  if (!content) return false;
  const float length = scroll->NodeLength();
  float target = length * static_cast<float>(it - items_.begin());
  // Not past the end of the list: the last rows fill the view from its bottom.
  if (auto* view = scrollRect.get()) {
    // Ends movement still under way, which could otherwise carry the list off the position set
    // below.
    view->stopMovement();
    if (auto* viewRect = view->getComponent<engine::ui::RectTransform>()) {
      const float viewHeight = viewRect->rect().height;
      // With rows 100 long, 20 items and a view 700 high, the item at index 15 asks for 1500 and
      // gets 1300. With 5 items the limit would be -200, so the inner max raises it to 0;
      // std::clamp needs an upper bound that is not below the lower one.
      target = std::clamp(target, 0.0f, std::max(0.0f, length * static_cast<float>(items_.size()) - viewHeight));
    }
  }
  content->setAnchoredPosition({content->anchoredPosition().x, target});
  // Called directly so that the rows follow the new position now and not at the next frame's
  // update.
  scroll->Update();
  return true;
}

}  // namespace ItemShopScene
