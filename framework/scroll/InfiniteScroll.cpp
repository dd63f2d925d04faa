/*
 * Shows a long list with a fixed set of rows that are moved and refilled as the content scrolls.
 * Init takes the direction from the scroll view, lets the companions prepare, then builds and
 * fills the first rows. After that Update compares the scroll position with the distance already
 * handled and moves rows from one end of nodeLinkedList_ to the other, raising onUpdateNode for
 * each. Positions run along the scroll axis, with y negated for vertical lists.
 */
#include "framework/scroll/InfiniteScroll.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/scroll/IInfiniteScrollSetup.h"
#include "framework/scroll/InfiniteScrollNode.h"

namespace CommonMorvel {

namespace {

std::vector<IInfiniteScrollSetup*> setupCompanions(engine::SceneObject& obj) {
  std::vector<IInfiniteScrollSetup*> out;
  for (auto& c : obj.components())
    if (auto* s = dynamic_cast<IInfiniteScrollSetup*>(c.get())) out.push_back(s);
  return out;
}

}  // namespace

engine::ui::RectTransform* InfiniteScroll::content() {
  if (!content_) content_ = getComponent<engine::ui::RectTransform>();
  return content_.get();
}

float InfiniteScroll::NodeLength() {
  // -1 means not measured yet; the first measurement is kept, so later changes to the template's
  // size have no effect.
  if (nodeLength_ == -1 && nodePrototype) {
    if (auto* rt = nodePrototype->rectTransform()) {
      engine::ui::Rect r = rt->rect();
      bool horizontal = direction == Direction::Horizontal;
      float measured = horizontal ? r.width : r.height;
      // The rect may have no size yet; the size set on the template is used then.
      if (measured <= 0) measured = horizontal ? rt->sizeDelta.x : rt->sizeDelta.y;
      nodeLength_ = measured;
    }
  }
  return nodeLength_;
}

float InfiniteScroll::anchoredPosition() {
  auto* c = content();
  if (!c) return 0;
  engine::Vec2 p = c->anchoredPosition();
  return direction == Direction::Horizontal ? p.x : -p.y;
}

void InfiniteScroll::place(engine::ui::RectTransform& row, float along) {
  engine::Vec2 p = row.anchoredPosition();
  if (direction == Direction::Horizontal)
    p.x = along;
  else
    p.y = -along;
  row.setAnchoredPosition(p);
}

void InfiniteScroll::raiseUpdate(int itemIndex, engine::ui::RectTransform& row) {
  onUpdateNode.invoke(itemIndex, row.object());
}

void InfiniteScroll::Init(int itemCount) {
  // Set before the companions are told, because InfiniteScrollLimited reads the count in
  // OnPostSetupNodes.
  itemTotalCount_ = itemCount;
  auto companions = setupCompanions(object());

  if (auto* view = getComponentInParent<engine::ui::ScrollRect>()) {
    if (view->horizontal && !view->vertical) {
      direction = Direction::Horizontal;
    } else if (view->vertical && !view->horizontal) {
      direction = Direction::Vertical;
    } else {
      engine::Log::warning("スクロールビューの方向を設定");
      view->horizontal = false;
      view->vertical = true;
    }
  }

  if (!nodePrototype || !copyNode) {
    engine::Log::error("InfiniteScroll: no row template on " + object().name());
    return;
  }
  nodePrototype->object().setActive(false);
  for (auto* s : companions) s->OnPostSetupNodes();

  float length = NodeLength();
  const std::string baseName = nodePrototype->object().name();
  for (int i = 0; i < instantateNodeCount; ++i) {
    engine::SceneObject& row = copyNode(&transform());
    row.setName(baseName + "_" + std::to_string(i));
    auto* rt = row.getComponent<engine::ui::RectTransform>();
    auto* node = row.getComponent<InfiniteScrollNode>();
    if (!rt || !node) {
      engine::Log::error("InfiniteScroll: a row copy needs a RectTransform and an InfiniteScrollNode");
      row.destroy();
      return;
    }
    node->nodeIndex = i;
    place(*rt, length * static_cast<float>(i));
    nodeLinkedList_.emplace_back(rt);
    row.setActive(true);
    node->InitNode();
    // The first rows go to the companions directly and not through onUpdateNode, so other
    // listeners of the signal do not hear of them. This comes after setActive(true), so that a
    // companion can hide a row that has no item.
    for (auto* s : companions) s->OnUpdateNode(i, row);
  }
}

void InfiniteScroll::Update() {
  if (nodeLinkedList_.empty()) return;
  const float length = NodeLength();
  // A row without length would shift forever.
  if (length <= 0) return;
  const int count = instantateNodeCount;

  // Forward: with length 100 and 8 rows, position -250 is below -200, so the handled distance
  // becomes -100 and the first row moves to 800 as item 8. The remaining -150 stops the loop. The
  // band of two lengths keeps a small movement from sending a row back and forth.
  while (anchoredPosition() - diffPreFramePosition_ < -2 * length) {
    diffPreFramePosition_ -= length;
    auto row = nodeLinkedList_.front();
    nodeLinkedList_.pop_front();
    nodeLinkedList_.push_back(row);
    if (!row) continue;
    place(*row, length * static_cast<float>(count + currentItemIndex_));
    raiseUpdate(currentItemIndex_ + count, *row);
    currentItemIndex_ += 1;
  }
  // Backward: from there, position -50 lies 50 above the handled -100, so the last row returns to
  // 0 as item 0. Pulling the list beyond its start gives index -1; the indexes are not checked
  // against the item count here, so listeners must expect values outside it.
  while (anchoredPosition() - diffPreFramePosition_ > 0) {
    diffPreFramePosition_ += length;
    auto row = nodeLinkedList_.back();
    nodeLinkedList_.pop_back();
    nodeLinkedList_.push_front(row);
    currentItemIndex_ -= 1;
    if (!row) continue;
    place(*row, length * static_cast<float>(currentItemIndex_));
    raiseUpdate(currentItemIndex_, *row);
  }
}

}  // namespace CommonMorvel
