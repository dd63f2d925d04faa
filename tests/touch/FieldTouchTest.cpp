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
#include "home/HomeCameraBehavior.h"
#include "home/HomeTouchManager.h"
#include "simulation/field/Meal.h"
#include "simulation/field/Product.h"
#include "tests/behaviour/BehaviourFixture.h"

namespace {

using CommonMorvel::TouchAutomation;
using HomeScene::HomeCameraBehavior;
using HomeScene::HomeTouchManager;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The game's own coins, meals and penguins under the home camera.
class FieldTouchTest : public waddle::test::BehaviourFixture {
 protected:
  void SetUp() override {
    BehaviourFixture::SetUp();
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
    touch = &HomeTouchManager::Instance();
    cam->MoveToHomePos([this] { touch->SetPermit(true); });  // as the home controller's setup does
    frames(201);
    ASSERT_TRUE(touch->isPermit);
  }
  Vec2 screenOf(Vec3 world) {
    Vec3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A coin lying at `where`; what it pays is added to `paid`.
  HomeScene::Product& coin(Vec3 where) {
    auto& o = SceneObject::create("Coin");
    o.setTag("Product");
    o.transform().setPosition(where);
    o.addComponent<engine::SphereCollider>(0.6f);
    auto& c = o.addComponent<HomeScene::Product>();
    c.Init(HomeScene::ProductType::Blue, true, [this](auto type, bool fixed, Vec3) {
      paid += HomeScene::Product::CoinValue(type, fixed);
    }, false);
    return c;
  }
  // An adult penguin whose collider sits on a child of its root, as in the game.
  Pen standingPenguin(int id, Vec3 where) {
    Pen p = penguin(id, where);
    p.root->addComponent<CommonMorvel::TapTarget>().Id = id;
    auto& body = SceneObject::create("Collider", &p.root->transform());
    body.setTag("Penguin");
    body.addComponent<engine::CapsuleCollider>(0.9f, 2.2f, Vec3(0, 1.1f, 0));
    return p;
  }
  void play(TouchAutomation::Gesture g) { frames(TouchAutomation::Play(std::move(g))); }

  engine::Camera* camera = nullptr;
  HomeCameraBehavior* cam = nullptr;
  HomeTouchManager* touch = nullptr;
  int paid = 0;
};

TEST_F(FieldTouchTest, SweepingAcrossScatteredCoinsCollectsEachOnce) {
  std::vector<HomeScene::Product*> coins;
  for (float x : {-12.0f, -6.0f, -1.0f, 5.0f, 11.0f}) coins.push_back(&coin({x, 0.6f, -2.0f + x * 0.2f}));
  auto& aside = coin({0, 0.6f, 12});
  Vec2 from = screenOf({-16, 0, -5.2f}), to = screenOf({16, 0, 1.2f});
  play(TouchAutomation::Drag(from, to, 1.0));
  for (auto* c : coins) EXPECT_FALSE(c->object().activeSelf());
  EXPECT_TRUE(aside.object().activeSelf());
  EXPECT_EQ(paid, 5 * 1);  // scattered blue coins pay 1 each
}

TEST_F(FieldTouchTest, TapBouncesAPenguinAndDoubleTapZoomsOntoItAndBack) {
  Pen pen = standingPenguin(4, {2, 0, 3});
  play(TouchAutomation::Tap(screenOf({2, 1.2f, 3})));
  EXPECT_EQ(pen.behavior->CurBehaviorType(), BT::TouchBound);
  frames(30);
  play(TouchAutomation::DoubleTap(screenOf({2, 1.2f, 3})));
  frames(90);
  EXPECT_EQ(cam->FocusedObject(), pen.root);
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
  o.addComponent<engine::RigidBody>();
  o.addComponent<engine::SphereCollider>(0.7f);
  auto& meal = o.addComponent<HomeScene::Meal>();
  meal.Init();
  meal.GetRigidBody()->setUseGravity(false);  // it hangs where the finger will find it
  Vec2 at = screenOf({0, 3, 0});
  auto g = TouchAutomation::Drag(at, at + Vec2(50, 30), 0.5);
  g.removeLast();
  // Held still a while: the meal stays in the air.
  g.add({TouchAutomation::Step::Kind::Nothing, at + Vec2(50, 30)}, 30);
  play(g);
  EXPECT_TRUE(meal.IsMovedByTouch());
  EXPECT_NEAR(o.transform().position().x, 5, 0.01);
  EXPECT_NEAR(o.transform().position().z, 3, 0.01);
  EXPECT_NEAR(o.transform().position().y, 3, 0.01);
  play({{TouchAutomation::Step::Kind::Release, at + Vec2(50, 30)}});
  frames(40);
  EXPECT_FALSE(meal.IsMovedByTouch());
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
