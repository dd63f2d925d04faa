#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/scroll/InfiniteScroll.h"
#include "framework/scroll/InfiniteScrollLimited.h"
#include "framework/scroll/InfiniteScrollNode.h"
#include "tests/ui/UiFixture.h"

using namespace CommonMorvel;
using engine::SceneObject;
using engine::Vec2;
using engine::ui::RectTransform;

namespace {

constexpr float kRow = 100;

// A row that remembers the item it was last given.
class ItemRow : public InfiniteScrollNode {
 public:
  int item = -100;
  int inits = 0;
  void InitNode() override { ++inits; }
  void UpdateNode(int itemIndex) override { item = itemIndex; }
};

class InfiniteScrollTest : public waddle::test::UiFixture {
 protected:
  // A scroll view 400 high, its content at the top, and a list of `items` in rows 100 high.
  InfiniteScroll& makeList(int items, bool horizontal = false, bool vertical = true) {
    auto& c = canvas("Canvas", 0);
    auto& view = element("View", c, {0.5f, 0.5f}, {0, 0}, {600, 400});
    auto& scroll = view.addComponent<engine::ui::ScrollRect>();
    scroll.horizontal = horizontal;
    scroll.vertical = vertical;
    scroll.inertia = false;
    scrollRect = &scroll;
    auto& content = element("Content", view, {0.5f, 1.0f}, {0, 0}, {600, 400});
    content.getComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    scroll.content = content.getComponent<RectTransform>();
    contentRect = content.getComponent<RectTransform>();

    auto& proto = element("Row", content, {0.5f, 1.0f}, {0, 0}, {600, kRow});
    proto.getComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    auto& node = proto.addComponent<ItemRow>();

    auto& list = content.addComponent<InfiniteScroll>();
    content.addComponent<InfiniteScrollLimited>();
    list.nodePrototype = &node;
    list.copyNode = [](engine::Transform* parent) -> SceneObject& {
      auto& row = SceneObject::create("Copy", parent);
      auto& rt = row.addComponent<RectTransform>();
      rt.anchorAt({0.5f, 1.0f}, {0, 0}, {600, kRow});
      rt.pivot = {0.5f, 1.0f};
      row.addComponent<ItemRow>();
      return row;
    };
    list.Init(items);
    frames(1);
    return list;
  }
  // Moves the content as a drag would: forward is up for a vertical list.
  void scrollTo(float rowsForward) {
    contentRect->setAnchoredPosition({0, rowsForward * kRow});
    frames(1);
  }
  std::vector<int> shownItems(InfiniteScroll& list) {
    std::vector<int> out;
    for (auto& r : list.nodes())
      out.push_back(r->object().activeSelf() ? r->object().getComponent<ItemRow>()->item : -1);
    return out;
  }
  engine::ui::ScrollRect* scrollRect = nullptr;
  RectTransform* contentRect = nullptr;
};

TEST_F(InfiniteScrollTest, AShortListShowsItsItemsAndHidesTheSpareRows) {
  auto& list = makeList(5);
  ASSERT_EQ(list.nodes().size(), 8u);
  EXPECT_EQ(shownItems(list), (std::vector<int>{0, 1, 2, 3, 4, -1, -1, -1}));
  std::vector<std::string> names;
  std::vector<float> ys;
  for (auto& r : list.nodes()) {
    names.push_back(r->object().name());
    ys.push_back(r->anchoredPosition().y);
    EXPECT_EQ(r->object().getComponent<ItemRow>()->inits, 1);
  }
  EXPECT_EQ(names.front(), "Row_0");
  EXPECT_EQ(names.back(), "Row_7");
  EXPECT_FLOAT_EQ(ys[3], -3 * kRow);
  EXPECT_FALSE(list.nodePrototype->object().activeSelf());
  EXPECT_FLOAT_EQ(contentRect->sizeDelta.y, 5 * kRow);  // the content holds every item
}

TEST_F(InfiniteScrollTest, ScrollingForwardAndBackRefillsTheSameRows) {
  auto& list = makeList(30);
  scrollTo(3);  // three rows forward: one row goes from the top to the bottom with item 8
  EXPECT_EQ(list.currentItemIndex(), 1);
  EXPECT_EQ(list.nodes().back()->object().name(), "Row_0");
  EXPECT_EQ(shownItems(list).back(), 8);
  EXPECT_FLOAT_EQ(list.nodes().back()->anchoredPosition().y, -8 * kRow);

  scrollTo(0);  // back at the top: item 0 in the first row again
  EXPECT_EQ(list.currentItemIndex(), 0);
  EXPECT_EQ(list.nodes().front()->object().name(), "Row_0");
  EXPECT_EQ(shownItems(list).front(), 0);

  scrollTo(-0.5f);  // pulled past the top: the row asked for item -1 is hidden
  EXPECT_EQ(list.currentItemIndex(), -1);
  EXPECT_FALSE(list.nodes().front()->object().activeSelf());
}

TEST_F(InfiniteScrollTest, AFlungLongListNeverMakesOrDropsRows) {
  auto& list = makeList(500);
  const auto before = contentRect->object().transform().children().size();
  scrollTo(480);  // one frame, many rows
  EXPECT_EQ(contentRect->object().transform().children().size(), before);
  EXPECT_EQ(list.currentItemIndex(), 478);
  EXPECT_EQ(shownItems(list).front(), 478);
  EXPECT_EQ(shownItems(list).back(), 485);
  scrollTo(497);  // near the end the rows past the last item hide
  auto items = shownItems(list);
  EXPECT_EQ(items.back(), -1);
  EXPECT_EQ(*std::max_element(items.begin(), items.end()), 499);
}

TEST_F(InfiniteScrollTest, DirectionComesFromTheScrollView) {
  auto& both = makeList(10, true, true);
  EXPECT_TRUE(engine::Log::contains("スクロールビューの方向を設定"));
  EXPECT_FALSE(scrollRect->horizontal);
  EXPECT_TRUE(scrollRect->vertical);
  EXPECT_EQ(both.direction, InfiniteScroll::Direction::Vertical);
}

}  // namespace
