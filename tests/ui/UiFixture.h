/*
 * Gives UI tests a screen, builders for canvases and elements, and a way to touch what they built.
 * Positions come from the UI system's own placement, so a tap lands where the element really is. A
 * derived SetUp has to call this one before it builds anything. The pointer helpers run the frames
 * themselves, so their effect is visible on return.
 */
#pragma once
#include <string>

#include "engine/app/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/WorldFixture.h"

namespace waddle::test {

// A headless world with a screen of a chosen size and helpers to build elements and touch them.
class UiFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // This is the canvas's reference size, so the scale is 1 and layout units equal pixels.
    ui().setScreenSize(engine::Vec2(750, 1335));
  }
  engine::ui::UiSystem& ui() { return engine::ui::UiSystem::current(); }
  engine::Input& input() { return engine::Input::current(); }

  engine::SceneObject& canvas(const std::string& name, int order) {
    auto& o = engine::SceneObject::create(name);
    engine::ui::Canvas::setup(o, order);
    return o;
  }
  // An element with one anchor point, its pivot there too.
  engine::SceneObject& element(const std::string& name, engine::SceneObject& parent, engine::Vec2 anchor,
                               engine::Vec2 position, engine::Vec2 size) {
    auto& o = engine::SceneObject::create(name, &parent.transform());
    o.addComponent<engine::ui::RectTransform>().anchorAt(anchor, position, size);
    return o;
  }
  engine::ui::Rect screenRect(const engine::SceneObject& o) {
    engine::ui::Placement p;
    // A missing placement fails the test without stopping it.
    EXPECT_TRUE(ui().placementOf(o, p)) << o.name();
    return p.screenBounds();
  }
  engine::Vec2 centre(const engine::SceneObject& o) { return screenRect(o).center(); }

  void press(engine::Vec2 p) {
    input().injectPointer(engine::Input::PointerAction::Press, p);
    frames(1);
  }
  void moveTo(engine::Vec2 p) {
    input().injectPointer(engine::Input::PointerAction::Move, p);
    frames(1);
  }
  void release(engine::Vec2 p) {
    input().injectPointer(engine::Input::PointerAction::Release, p);
    frames(1);
  }
  // Press and release get a frame each, so a tap takes two frames.
  void tap(engine::Vec2 p) {
    press(p);
    release(p);
  }
};

}  // namespace waddle::test
