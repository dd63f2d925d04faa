/*
 * Gives an InfiniteScroll on the same object a real start and end: the content is made as long as
 * all its items, and rows whose index has no item are hidden. InfiniteScroll::Init calls both
 * methods; later row changes arrive through the onUpdateNode subscription.
 */
#include "framework/scroll/InfiniteScrollLimited.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/scroll/InfiniteScroll.h"
#include "framework/scroll/InfiniteScrollNode.h"

namespace CommonMorvel {

void InfiniteScrollLimited::OnPostSetupNodes() {
  auto* scroll = getComponent<InfiniteScroll>();
  if (!scroll) return;
  // Another Init would otherwise add a second subscription and update each row twice.
  if (subscription_) scroll->onUpdateNode.remove(subscription_);
  subscription_ = scroll->onUpdateNode.add([this](int index, engine::SceneObject& row) { OnUpdateNode(index, row); });
  if (auto* view = getComponentInParent<engine::ui::ScrollRect>())
    view->movementType = engine::ui::ScrollRect::MovementType::Elastic;
  itemTotalCount = scroll->ItemTotalCount();
  if (auto* rt = getComponent<engine::ui::RectTransform>()) {
    engine::Vec2 size = rt->sizeDelta;
    // 20 items of length 100 give a height of 2000.
    size.y = scroll->NodeLength() * static_cast<float>(itemTotalCount);
    rt->sizeDelta = size;
  }
}

void InfiniteScrollLimited::OnUpdateNode(int itemIndex, engine::SceneObject& obj) {
  // With 3 items and 8 rows, rows 3 to 7 stay hidden; a row is shown again when it gets a valid
  // index.
  if (itemIndex < 0 || itemIndex >= itemTotalCount) {
    obj.setActive(false);
    return;
  }
  obj.setActive(true);
  if (auto* node = obj.getComponentInChildren<InfiniteScrollNode>(true)) node->UpdateNode(itemIndex);
}

}  // namespace CommonMorvel
