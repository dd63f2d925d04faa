// The whole way from the pointer to the field: the engine's input queue (as the mouse and the script
// feed it), the main camera's ray and the physics world decide what a finger meets.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Ground.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "framework/touch/MultiPlatformTouchUtils.h"
#include "framework/touch/TapTarget.h"
#include "framework/touch/TouchAutomation.h"
#include "framework/touch/TouchTarget.h"
#include "home/HomeCameraBehavior.h"
#include "home/HomeTouchManager.h"
#include "tests/support/WorldFixture.h"

namespace {

using CommonMorvel::TouchAutomation;
using HomeScene::HomeCameraBehavior;
using HomeScene::HomeTouchManager;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// A coin: collected once, then hidden.
class Coin : public engine::Component, public CommonMorvel::TouchTarget {
 public:
  int collected = 0;
  void OnFingerTouched() override {
    ++collected;
    object().setActive(false);
  }
};

class Bouncer : public engine::Component, public CommonMorvel::TouchTarget {
 public:
  int bounces = 0;
  void OnFingerTouched() override { ++bounces; }
};

// A meal as it is dragged: it hangs where the finger took it and follows the finger's movement (0.1
// world units a pixel, screen x to world x and screen y to world z); lifting the finger lets it fall.
class DraggedMeal : public engine::Component, public CommonMorvel::TouchTarget {
 public:
  bool isMovedByTouch = false;
  void OnFingerTouched() override {
    isMovedByTouch = true;
    getComponent<engine::RigidBody>()->setUseGravity(false);
    getComponent<engine::RigidBody>()->setVelocity({0, 0, 0});
  }
  void Update() override {
    if (!isMovedByTouch) return;
    auto& touch = HomeTouchManager::Instance();
    if (touch.IsTouching()) {
      Vec3 d = touch.TouchMoveDeltaPos();
      transform().setPosition(transform().position() + Vec3(d.x * 0.1f, 0, d.y * 0.1f));
    } else {
      isMovedByTouch = false;
      getComponent<engine::RigidBody>()->setUseGravity(true);
    }
  }
};

class FieldTouchTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    CommonMorvel::MultiPlatformTouchUtils::Reset();
    engine::RenderSystem::setHeadlessScreenSize(540, 960);
    engine::createGround();
    auto& home = SceneObject::create("HomePos");
    auto& camObject = SceneObject::create("HomeCamera");
    camObject.setTag("MainCamera");
    camera = &camObject.addComponent<engine::Camera>();
    HomeCameraBehavior::PlaceForOpening(camObject.transform(), home.transform());
    cam = &camObject.addComponent<HomeCameraBehavior>();
    cam->homePosTran = engine::Ref<SceneObject>(home);
    cam->Init();
    cam->MoveToHomePos(nullptr);
    frames(201);
    touch = &HomeTouchManager::Instance();
    ASSERT_TRUE(touch->isPermit);
  }
  Vec2 screenOf(Vec3 world) {
    Vec3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  Coin& coin(Vec3 where) {
    auto& o = SceneObject::create("Coin");
    o.setTag("Product");
    o.transform().setPosition(where);
    o.addComponent<engine::SphereCollider>(0.6f);
    return o.addComponent<Coin>();
  }
  SceneObject& penguin(int id, Vec3 where) {
    auto& o = SceneObject::create("Pen" + std::to_string(id));
    o.setTag("Penguin");
    o.transform().setPosition(where);
    o.addComponent<CommonMorvel::TapTarget>().Id = id;
    o.addComponent<Bouncer>();
    auto& body = SceneObject::create("Body", &o.transform());
    body.setTag("Penguin");
    body.addComponent<engine::CapsuleCollider>(0.9f, 2.2f, Vec3(0, 1.1f, 0));
    return o;
  }
  void play(TouchAutomation::Gesture g) { frames(TouchAutomation::Play(std::move(g))); }

  engine::Camera* camera = nullptr;
  HomeCameraBehavior* cam = nullptr;
  HomeTouchManager* touch = nullptr;
};

TEST_F(FieldTouchTest, SweepingAcrossScatteredCoinsCollectsEachOnce) {
  std::vector<Coin*> coins;
  for (float x : {-12.0f, -6.0f, -1.0f, 5.0f, 11.0f}) coins.push_back(&coin({x, 0.6f, -2.0f + x * 0.2f}));
  Coin& aside = coin({0, 0.6f, 12});
  Vec2 from = screenOf({-16, 0, -5.2f}), to = screenOf({16, 0, 1.2f});
  play(TouchAutomation::Drag(from, to, 1.0));
  for (auto* c : coins) EXPECT_EQ(c->collected, 1);
  EXPECT_EQ(aside.collected, 0);
}

TEST_F(FieldTouchTest, TapBouncesAPenguinAndDoubleTapZoomsOntoItAndBack) {
  auto& pen = penguin(4, {2, 0, 3});
  play(TouchAutomation::Tap(screenOf({2, 1.2f, 3})));
  EXPECT_EQ(pen.getComponent<Bouncer>()->bounces, 1);
  frames(30);
  play(TouchAutomation::DoubleTap(screenOf({2, 1.2f, 3})));
  frames(90);
  EXPECT_EQ(cam->FocusedObject(), &pen);
  EXPECT_TRUE(cam->IsZoom());
  // Zoomed in, a double tap beside the penguin lands on the snow: back to the home view.
  frames(30);
  play(TouchAutomation::DoubleTap({100, 300}));
  frames(120);
  EXPECT_FALSE(cam->IsZoom());
  EXPECT_NEAR(glm::length(cam->transform().position() - HomeCameraBehavior::HomeViewPosition), 0, 0.01);
}

TEST_F(FieldTouchTest, AGrabbedMealFollowsTheFingerAndFallsWhenLifted) {
  auto& o = SceneObject::create("Meal");
  o.setTag("Meal");
  o.transform().setPosition({0, 3, 0});
  auto& body = o.addComponent<engine::RigidBody>();
  body.setUseGravity(false);
  o.addComponent<engine::SphereCollider>(0.7f);
  auto& meal = o.addComponent<DraggedMeal>();
  Vec2 at = screenOf({0, 3, 0});
  auto g = TouchAutomation::Drag(at, at + Vec2(50, 30), 0.5);
  g.removeLast();
  // Held still a while: the meal stays in the air.
  g.add({TouchAutomation::Step::Kind::Nothing, at + Vec2(50, 30)}, 30);
  play(g);
  EXPECT_TRUE(meal.isMovedByTouch);
  EXPECT_NEAR(o.transform().position().x, 5, 0.01);
  EXPECT_NEAR(o.transform().position().z, 3, 0.01);
  EXPECT_NEAR(o.transform().position().y, 3, 0.01);
  play({{TouchAutomation::Step::Kind::Release, at + Vec2(50, 30)}});
  frames(40);
  EXPECT_FALSE(meal.isMovedByTouch);
  EXPECT_LT(o.transform().position().y, 1.0f);
}

TEST_F(FieldTouchTest, ALongTouchOnTheSnowReportsPointsOnTheGround) {
  std::vector<Vec3> points;
  bool ended = false;
  touch->cbLongTouchBegin = [&](Vec3 p) { points.push_back(p); };
  touch->cbLongTouchMove = [&](Vec3 p) { points.push_back(p); };
  touch->cbLongTouchEnd = [&] { ended = true; };
  Vec2 at = screenOf({-4, 0, 6});
  auto g = TouchAutomation::LongTouch(at, 1.0);
  g.removeLast();
  for (int i = 1; i <= 10; ++i) g.add({TouchAutomation::Step::Kind::Move, at + Vec2(2.0f * i, 0)});
  g.add({TouchAutomation::Step::Kind::Release, at + Vec2(20, 0)});
  play(g);
  ASSERT_GE(points.size(), 2u);
  EXPECT_NEAR(points[0].x, -4, 0.05);
  EXPECT_NEAR(points[0].z, 6, 0.05);
  EXPECT_NEAR(points[0].y, 0, 0.01);
  EXPECT_GT(points.back().x, points[0].x);
  EXPECT_TRUE(ended);
}

}  // namespace
