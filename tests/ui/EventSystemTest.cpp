#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/scene/FadeManager.h"
#include "framework/touch/ClickDetector.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class EventSystemTest : public waddle::test::UiFixture {
 protected:
  Button& button(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size, std::vector<std::string>& log) {
    auto& o = element(name, parent, {0.5f, 0.5f}, position, size);
    o.addComponent<Image>();
    auto& b = o.addComponent<Button>();
    b.onClick.add([&log, name] { log.push_back(name); });
    return b;
  }
  bool over() { return ui().events().isPointerOverUI(); }
};

TEST_F(EventSystemTest, TopmostElementWinsAcrossCanvases) {
  std::vector<std::string> clicks;
  // Made in the opposite order of their sorting: order decides, not creation.
  auto& high = canvas("High", 10);
  auto& low = canvas("Low", 5);
  button("LowButton", low, {0, 0}, {300, 300}, clicks);
  button("HighButton", high, {0, 0}, {100, 100}, clicks);
  Vec2 mid = centre(high);
  tap(mid);
  tap(mid + Vec2(120, 0));  // beside the small high button: the low one
  EXPECT_EQ(clicks, (std::vector<std::string>{"HighButton", "LowButton"}));

  // Within a canvas the later sibling is on top.
  clicks.clear();
  button("Later", low, {0, 0}, {300, 300}, clicks);
  tap(mid + Vec2(120, 0));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Later"}));

  // A disabled canvas shows nothing and takes nothing.
  clicks.clear();
  high.getComponent<Canvas>()->setEnabled(false);
  tap(mid);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Later"}));
}

TEST_F(EventSystemTest, WhatTakesNoHitsLetsTouchesThrough) {
  std::vector<std::string> clicks;
  auto& c = canvas("Main", 0);
  button("Under", c, {0, 0}, {300, 300}, clicks);
  // The fade's black image covers everything above all canvases and still never blocks touches.
  auto& fade = CommonMorvel::FadeManager::Instance();
  EXPECT_EQ(fade.object().getComponent<Canvas>()->sortingOrder, 900);
  Vec2 mid = centre(c);
  tap(mid);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}));
  // A group that does not block raycasts passes them on; an invisible hit area takes them.
  auto& glass = canvas("Glass", 20);
  auto& pane = element("Pane", glass, {0.5f, 0.5f}, {0, 0}, {400, 400});
  pane.addComponent<Image>();
  pane.addComponent<CanvasGroup>().blocksRaycasts = false;
  tap(mid);
  EXPECT_EQ(clicks.size(), 2u);
  auto& catcher = element("Catcher", glass, {0.5f, 0.5f}, {0, 0}, {400, 400});
  catcher.addComponent<CommonMorvel::ClickDetector>();
  tap(mid);
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_EQ(ui().raycast(mid).object, &catcher);
  // A canvas without a raycaster takes no touches.
  auto& plain = SceneObject::create("Plain");
  plain.addComponent<RectTransform>();
  plain.addComponent<Canvas>().sortingOrder = 30;
  element("Cover", plain, {0.5f, 0.5f}, {0, 0}, {400, 400}).addComponent<Image>();
  EXPECT_EQ(ui().raycast(mid).object, &catcher);
}

TEST_F(EventSystemTest, PressThatBeganOnAnElementCountsAsOverTheInterface) {
  std::vector<std::string> clicks;
  auto& c = canvas("Main", 0);
  auto& b = button("Button", c, {0, 300}, {200, 100}, clicks);
  Vec2 on = centre(b.object());
  Vec2 off = on + Vec2(0, -500);
  ASSERT_EQ(ui().raycast(off).object, nullptr);

  press(on);
  EXPECT_TRUE(over());
  EXPECT_TRUE(b.isPressed());
  moveTo(off);  // slides onto the field while held
  EXPECT_TRUE(over());
  EXPECT_TRUE(ui().events().pressBeganOnUI());
  release(off);
  EXPECT_TRUE(over());  // the frame of the release still belongs to the interface
  EXPECT_TRUE(clicks.empty());  // released elsewhere: no click
  EXPECT_FALSE(b.isPressed());
  frames(1);
  EXPECT_FALSE(over());

  // A press on the field is not over the interface, even when it slides onto a button.
  press(off);
  EXPECT_FALSE(over());
  moveTo(on);
  EXPECT_TRUE(over());  // hovering a button is
  release(on);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, UnusableButtonsTakeThePressButDoNotClick) {
  std::vector<std::string> clicks;
  auto& c = canvas("Main", 0);
  auto& b = button("Button", c, {0, 0}, {200, 100}, clicks);
  Vec2 mid = centre(b.object());
  b.setInteractable(false);
  tap(mid);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(b.targetGraphic->tint(), b.colors.disabled);
  b.setInteractable(true);
  auto& group = c.addComponent<CanvasGroup>();
  group.interactable = false;
  tap(mid);
  EXPECT_TRUE(clicks.empty());
  group.interactable = true;
  press(mid);
  EXPECT_EQ(b.targetGraphic->tint(), b.colors.pressed);
  release(mid);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Button"}));
}

TEST_F(EventSystemTest, QuickPressAndReleaseStillClicksOverTwoFrames) {
  std::vector<std::string> clicks;
  auto& c = canvas("Main", 0);
  auto& b = button("Button", c, {0, 0}, {200, 100}, clicks);
  Vec2 mid = centre(b.object());
  input().injectPointer(Input::PointerAction::Press, mid);
  input().injectPointer(Input::PointerAction::Release, mid);
  frames(1);
  EXPECT_TRUE(input().pointerDown());
  EXPECT_FALSE(input().pointerUp());
  EXPECT_TRUE(clicks.empty());
  frames(1);
  EXPECT_TRUE(input().pointerUp());
  EXPECT_EQ(clicks, (std::vector<std::string>{"Button"}));
}

class ScrollViewTest : public EventSystemTest {
 protected:
  void SetUp() override {
    EventSystemTest::SetUp();
    auto& c = canvas("Main", 0);
    view = &element("View", c, {0.5f, 0.5f}, {0, 0}, {400, 600});
    view->addComponent<Image>();
    view->addComponent<RectMask2D>();
    scroll = &view->addComponent<ScrollRect>();
    scroll->horizontal = false;
    auto& content = SceneObject::create("Content", &view->transform());
    auto& rt = content.addComponent<RectTransform>();
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 1500};
    scroll->content = Ref<RectTransform>(&rt);
    row = &button("Row", content, {0, 0}, {380, 100}, clicks);
    row->object().getComponent<RectTransform>()->anchorAt({0.5f, 1}, {0, -60}, {380, 100});
  }
  float y() { return scroll->content->anchoredPosition().y; }
  SceneObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  Button* row = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(ScrollViewTest, DraggingOverARowScrollsAndCancelsItsClick) {
  Vec2 start = centre(row->object());
  press(start);
  for (int i = 1; i <= 10; ++i) moveTo(start + Vec2(0, 30.0f * i));
  EXPECT_TRUE(scroll->dragging());
  EXPECT_FALSE(row->isPressed());
  release(start + Vec2(0, 300));
  EXPECT_TRUE(clicks.empty());
  // The content follows the finger from where the drag began (past the threshold) and glides on.
  EXPECT_GE(y(), 270);
  EXPECT_LT(y(), 330);
  float released = y();
  frames(120);
  EXPECT_GT(y(), released);
  EXPECT_NEAR(scroll->velocity().y, 0, 1e-3f);
  // Back at the top, a row tapped without moving clicks.
  scroll->setNormalizedPosition({0, 1});
  tap(centre(row->object()));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Row"}));
}

TEST_F(ScrollViewTest, ElasticPullPastTheTopResistsAndSpringsBack) {
  Vec2 start = centre(*view);
  press(start);
  for (int i = 1; i <= 10; ++i) moveTo(start - Vec2(0, 30.0f * i));
  float pulled = y();
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -300);  // the pull is damped
  release(start - Vec2(0, 300));
  frames(90);
  EXPECT_NEAR(y(), 0, 0.5f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-3f);

  // The wheel scrolls down; past the bottom it springs back too.
  input().injectPointer(Input::PointerAction::Move, start);
  input().injectWheel({0, -5});
  frames(1);
  EXPECT_NEAR(y(), 200, 0.05f);
  scroll->setNormalizedPosition({0, 0});
  EXPECT_NEAR(y(), 900, 0.05f);
  input().injectWheel({0, -5});
  frames(120);
  EXPECT_NEAR(y(), 900, 0.5f);
}

TEST_F(ScrollViewTest, AHorizontalListTakesTheWheelSideways) {
  scroll->horizontal = true;
  scroll->vertical = false;
  auto& rt = *scroll->content;
  rt.anchorMin = {0, 0};
  rt.anchorMax = {0, 1};
  rt.pivot = {0, 0.5f};
  rt.sizeDelta = {1200, 0};
  rt.setAnchoredPosition({0, 0});
  input().injectPointer(Input::PointerAction::Move, centre(*view));
  input().injectWheel({0, -2});
  frames(1);
  EXPECT_NEAR(rt.anchoredPosition().x, -80, 0.05f);
  EXPECT_EQ(rt.anchoredPosition().y, 0);
  frames(120);  // within its limits: it stays
  EXPECT_NEAR(rt.anchoredPosition().x, -80, 0.05f);
  EXPECT_NEAR(scroll->normalizedPosition().x, 0.1f, 1e-3f);
}

TEST_F(ScrollViewTest, MaskedPartsTakeNoTouches) {
  auto& content = scroll->content->object();
  auto& below = element("Below", content, {0.5f, 1}, {0, -1000}, {380, 100});
  below.addComponent<Image>();
  auto& b = below.addComponent<Button>();
  b.onClick.add([&] { clicks.push_back("Below"); });
  Vec2 p = centre(below);
  tap(p);  // outside the view, so hidden by the mask
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
