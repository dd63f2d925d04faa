// The attractor from the finger to the penguins: the home camera's ray through a long touch, the marker
// under the finger, and penguins that see it on its layer and walk to it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "framework/touch/MultiPlatformTouchUtils.h"
#include "framework/touch/TouchAutomation.h"
#include "home/Attractor.h"
#include "home/AttractorManager.h"
#include "home/HomeCameraBehavior.h"
#include "home/HomePhysicsParts.h"
#include "home/HomeSetting.h"
#include "home/HomeTouchManager.h"
#include "tests/behaviour/BehaviourFixture.h"

namespace {

using CommonMorvel::TouchAutomation;
using HomeScene::Attractor;
using HomeScene::AttractorManager;
using HomeScene::HomeCameraBehavior;
using HomeScene::HomeSetting;
using HomeScene::HomeTouchManager;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using Step = TouchAutomation::Step;

// The home view over the field, the scene's marker handed to its manager, and a finger with control.
class AttractorTest : public waddle::test::BehaviourFixture {
 protected:
  void SetUp() override {
    BehaviourFixture::SetUp();
    CommonMorvel::MultiPlatformTouchUtils::Reset();
    engine::RenderSystem::setHeadlessScreenSize(540, 960);
    HomeScene::HomePhysicsParts::Ground();
    auto& camObject = SceneObject::create("HomeCamera");
    camObject.setTag("MainCamera");
    camObject.transform().setPosition(HomeCameraBehavior::HomeViewPosition);
    camObject.transform().setRotation(engine::math::fromEuler({HomeCameraBehavior::ViewPitch, 0, 0}));
    camera = &camObject.addComponent<engine::Camera>();
    camera->setFieldOfView(40);
    marker = &Attractor::CreateMarker();
    auto& managers = SceneObject::create("HomeManagers");
    manager = &managers.addComponent<AttractorManager>();
    manager->attractor = marker;
    manager->Init();
    touch = &HomeTouchManager::Instance();
    touch->isPermit = true;
    frames(1);
  }

  Vec2 screenOf(Vec3 world) const {
    Vec3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  void play(TouchAutomation::Gesture g) { frames(TouchAutomation::Play(std::move(g))); }
  // A long touch held at `at`, the finger still down.
  void holdLong(Vec2 at, double seconds = 1.0) {
    auto g = TouchAutomation::LongTouch(at, seconds);
    g.removeLast();
    play(std::move(g));
  }
  void lift(Vec2 at) { play({{Step::Kind::Release, at}}); }

  Vec3 where() const { return marker->transform().position(); }
  int layer() const { return marker->object().layer(); }
  // Whether a penguin standing at `at` would see an attractor.
  static bool seenFrom(Vec3 at) {
    return !engine::Physics::overlapSphere(at, HomeScene::PenguinBehavior::AwareAttractorRadius,
                                           engine::layers::mask(HomeSetting::ObjectLayer::Attractor))
                .empty();
  }

  // A penguin whose collider sits on a child of its root, as in the game.
  Pen standingPenguin(Vec3 at) {
    Pen p = penguin(90, at);
    auto& body = SceneObject::create("Collider", &p.root->transform());
    body.setTag(HomeSetting::TagPenguin);
    body.setLayer(HomeSetting::ObjectLayer::Penguin);
    body.addComponent<engine::CapsuleCollider>(0.9f, 2.2f, Vec3(0, 1.1f, 0));
    return p;
  }

  engine::Camera* camera = nullptr;
  Attractor* marker = nullptr;
  AttractorManager* manager = nullptr;
  HomeTouchManager* touch = nullptr;
};

TEST_F(AttractorTest, WaitsUnseenAboveTheFieldWithItsMeshHidden) {
  EXPECT_EQ(layer(), HomeSetting::ObjectLayer::Default);
  EXPECT_EQ(where(), Vec3(0, Attractor::RestHeight, 0));
  auto* mesh = marker->object().getComponent<engine::MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_FALSE(mesh->enabled());
  EXPECT_FALSE(seenFrom({0, 0, 0}));
  marker->RenderEnable(true);
  EXPECT_TRUE(mesh->enabled());
}

TEST_F(AttractorTest, ALongTouchOnTheSnowPutsItUnderTheFingerWhichItFollowsUntilLifted) {
  Vec2 at = screenOf({-4, 0, 6});
  holdLong(at);
  ASSERT_TRUE(touch->isLongTouching);
  EXPECT_EQ(layer(), HomeSetting::ObjectLayer::Attractor);
  EXPECT_TRUE(marker->IsAttracting());
  EXPECT_NEAR(where().x, -4, 0.05);
  EXPECT_NEAR(where().z, 6, 0.05);
  EXPECT_EQ(where().y, 0);
  EXPECT_TRUE(seenFrom({6, 0, 6}));

  // Every step of a slow finger moves it: its own volume never stands between the finger and the snow.
  Vec2 finger = at;
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    Vec3 before = where();
    finger += Vec2(3, 2);
    play({{Step::Kind::Move, finger}});
    EXPECT_GT(where().x, before.x);
    EXPECT_GT(where().z, before.z);
    EXPECT_EQ(where().y, 0);
  }
  auto ray = camera->screenPointToRay(finger);
  auto ground = engine::Physics::raycast(ray.origin, ray.direction);
  ASSERT_TRUE(ground);
  EXPECT_NEAR(where().x, ground->point.x, 0.01);
  EXPECT_NEAR(where().z, ground->point.z, 0.01);

  // Over a penguin it follows still.
  standingPenguin({2, 0, 9});
  Vec3 beforePenguin = where();
  play({{Step::Kind::Move, screenOf({2, 1.5f, 9})}});
  EXPECT_GT(where().x, beforePenguin.x);

  Vec3 last = where();
  lift(screenOf({2, 1.5f, 9}));
  EXPECT_FALSE(touch->isLongTouching);
  EXPECT_EQ(layer(), HomeSetting::ObjectLayer::Default);
  EXPECT_FALSE(marker->IsAttracting());
  EXPECT_EQ(where(), Vec3(last.x, Attractor::RestHeight, last.z));
  EXPECT_FALSE(seenFrom({last.x, 0, last.z}));
}

TEST_F(AttractorTest, ALongTouchBegunOnAPenguinLeavesItWaiting) {
  standingPenguin({3, 0, 3});
  Vec2 on = screenOf({3, 1.2f, 3});
  holdLong(on, 1.5);
  play({{Step::Kind::Move, screenOf({-3, 0, 3})}});
  EXPECT_FALSE(touch->isLongTouching);
  EXPECT_EQ(layer(), HomeSetting::ObjectLayer::Default);
  EXPECT_EQ(where(), Vec3(0, Attractor::RestHeight, 0));
  lift(screenOf({-3, 0, 3}));
  EXPECT_EQ(where(), Vec3(0, Attractor::RestHeight, 0));
  EXPECT_FALSE(seenFrom({0, 0, 0}));
}

TEST_F(AttractorTest, TheWaitingMarkerDoesNotSwallowATapOnWhatStandsBehindIt) {
  Vec2 at = screenOf({5, 0, 2});
  holdLong(at);
  lift(at);
  ASSERT_NEAR(where().x, 5, 0.05);
  ASSERT_EQ(where().y, Attractor::RestHeight);
  // A penguin just behind where it waits, tapped through that point.
  Pen pen = standingPenguin({where().x, 0, where().z + 1.5f});
  frames(1);
  play(TouchAutomation::Tap(screenOf(where())));
  EXPECT_EQ(pen.behavior->CurBehaviorType(), BT::TouchBound);
}

TEST_F(AttractorTest, PenguinsSeeItOnlyWithinTheirSightAndOnlyWhileTheFingerIsDown) {
  holdLong(screenOf({0, 0, 0}));
  ASSERT_TRUE(marker->IsAttracting());
  Vec3 p = where();
  struct Case {
    float distance;
    bool seen;
  };
  for (const Case& c : {Case{3, true}, Case{14.5f, true}, Case{15.5f, false}}) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(seenFrom(p + Vec3(c.distance, 0, 0)), c.seen);
    EXPECT_EQ(seenFrom(p + Vec3(0, 0, -c.distance)), c.seen);
  }
  lift(screenOf({0, 0, 0}));
  EXPECT_FALSE(seenFrom(p + Vec3(3, 0, 0)));
}

TEST_F(AttractorTest, APenguinNearbyWalksUpToTheMarkerUnderTheFinger) {
  auto pen = penguin(1, {-9, 0, 0}, PooledObjType::Penguin03, 5);
  frames(1);
  pen.behavior->StartCorBehavior();
  holdLong(screenOf({3, 0, 0}));
  ASSERT_TRUE(marker->IsAttracting());
  for (int f = 0; f < 60 * 7 && pen.behavior->CurBehaviorType() != BT::MoveToAttractor; ++f) frames(1);
  ASSERT_EQ(pen.behavior->CurBehaviorType(), BT::MoveToAttractor);
  EXPECT_EQ(pen.behavior->CurTargetObj(), &marker->object());
  for (int f = 0; f < 60 * 3 && pen.behavior->CurBehaviorType() == BT::MoveToAttractor; ++f) frames(1);
  EXPECT_EQ(pen.behavior->CurBehaviorType(), BT::Stan);
  Vec3 d = where() - pen.root->transform().position();
  d.y = 0;
  EXPECT_LT(glm::length(d), HomeScene::PenguinBehavior::RAttractor);
}

// The player leads a penguin round the field and lets go: at its next look round it finds nothing and
// gives up short of the marker.
TEST_F(AttractorTest, AChasingPenguinGivesUpAtItsNextLookOnceTheFingerIsLifted) {
  auto pen = penguin(1, {-8, 0, 0}, PooledObjType::Penguin03, 5);
  frames(1);
  pen.behavior->StartCorBehavior();
  manager->OnBeginAttract({0, 0, 0});
  auto penAt = [&] { return pen.root->transform().position(); };
  // Always 60 degrees further round the field than the penguin, 8 from the centre: never within reach.
  auto lead = [&] {
    Vec3 p = penAt();
    float a = std::atan2(p.z, p.x) + glm::radians(60.0f);
    manager->OnMoveAttract({8 * std::cos(a), 0, 8 * std::sin(a)});
  };
  int t0 = -1;
  for (int f = 0; f < 60 * 7; ++f) {
    frames(1);
    if (pen.behavior->CurBehaviorType() == BT::MoveToAttractor) {
      t0 = f;
      break;
    }
  }
  ASSERT_GE(t0, 0);
  // Past one look round while chasing, then let go just before the next one.
  for (int f = 0; f < 180 + 175; ++f) {
    lead();
    frames(1);
    ASSERT_EQ(pen.behavior->CurBehaviorType(), BT::MoveToAttractor) << f;
  }
  manager->OnEndAttract();
  for (int f = 0; f < 30 && pen.behavior->CurBehaviorType() == BT::MoveToAttractor; ++f) frames(1);
  // Given up, not arrived (an arrival stands a moment); the same look round may start an everyday action.
  EXPECT_NE(pen.behavior->CurBehaviorType(), BT::MoveToAttractor);
  EXPECT_NE(pen.behavior->CurBehaviorType(), BT::Stan);
  Vec3 d = where() - penAt();
  d.y = 0;
  EXPECT_GT(glm::length(d), HomeScene::PenguinBehavior::RAttractor);
  seconds(3.1);
  EXPECT_NE(pen.behavior->CurBehaviorType(), BT::MoveToAttractor);
  EXPECT_NE(pen.behavior->CurBehaviorType(), BT::AwareAttractor);
}

}  // namespace
