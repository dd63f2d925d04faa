/*
 * Creates droppings on the field through the fixture's `unchis`, lets simulated time run and
 * checks how they fly, fade, fall off and get washed away. Each test calls ready() first and then
 * steps time with frames() or seconds(), at 60 frames to the second. Droppings come either from a
 * penguin's hip, through leave() or CreateUnchi, or from RandomPut, whose droppings fade in.
 * Whether droppings exist and whether they are shown are checked apart, because the two change at
 * different moments.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/RigidBody.h"
#include "simulation/field/FadeAppear.h"
#include "simulation/field/FieldLook.h"
#include "simulation/field/Unchi.h"
#include "tests/economy/EconomyFixture.h"

using HomeScene::FadeAppear;
using HomeScene::FieldLook;
using HomeScene::Unchi;

namespace {

class UnchiTest : public waddle::test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    hip = &engine::SceneObject::create("Hip").transform();
  }
  // A penguin at `where` facing +z leaves a dropping behind it.
  Unchi* leave(engine::Vec3 where) {
    hip->setPosition(where);
    // CreateUnchi's result is not used here, so the new dropping is the one shown now that was not
    // shown before. Null means that nothing new appeared.
    auto before = shown<Unchi>();
    unchis->CreateUnchi(Unchi::UnchiType::Normal, *hip, {0, 0, -1});
    for (auto* u : shown<Unchi>())
      if (std::find(before.begin(), before.end(), u) == before.end()) return u;
    return nullptr;
  }
  engine::Transform* hip = nullptr;
};

TEST_F(UnchiTest, APenguinsDroppingIsThrownBackwardsAndReported) {
  ready();
  Unchi* u = leave({3, 0.3f, 4});
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(addUnchiCalls, 1);
  EXPECT_TRUE(unchis->IsExistUnchi());
  // Read before any frame has run, so this is the launch velocity with no gravity or drag in it
  // yet.
  auto v = u->GetRigidBody()->velocity();
  EXPECT_FLOAT_EQ(v.z, -2.0f);
  EXPECT_NEAR(v.y, 0.132f, 1e-5f);
  EXPECT_FLOAT_EQ(FadeAppear::Alpha(u->Renderer()), 1.0f);
  seconds(2);
  EXPECT_TRUE(u->object().activeSelf());
  EXPECT_LT(u->transform().position().z, 4.0f);
}

TEST_F(UnchiTest, WashingSplashesPushesOutwardsAndHidesAfterAMoment) {
  ready();
  Unchi* a = leave({5, 0.3f, 0});
  Unchi* b = leave({-3, 0.3f, -4});
  seconds(2);
  // Taken once the throw has settled for two seconds, so the final comparison measures the wash
  // alone.
  const auto aStart = a->transform().position();
  unchis->Wash();
  // The count is cleared by the press itself, while the droppings stay active until 1.36 s later.
  EXPECT_FALSE(unchis->IsExistUnchi());
  auto* splash = unchis->psWash.get();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(FieldLook::IsShown(splash));
  EXPECT_TRUE(FieldLook::IsPlaying(splash));
  frames(23);  // 0.38 s: pushed once
  auto va = a->GetRigidBody()->velocity();
  auto vb = b->GetRigidBody()->velocity();
  // The push points away from the origin. A dot product of 0.99 allows about 8 degrees, which
  // covers the drift from the throw.
  EXPECT_GT(glm::dot(glm::normalize(engine::Vec3{va.x, 0, va.z}), engine::Vec3{1, 0, 0}), 0.99f);
  EXPECT_GT(glm::dot(glm::normalize(engine::Vec3{vb.x, 0, vb.z}), glm::normalize(engine::Vec3{-3, 0, -4})), 0.99f);
  EXPECT_GT(glm::length(va), 5.0f);
  EXPECT_TRUE(a->object().activeSelf());
  // This stops 1.31 s after the press, just short of the 1.36 s check, and the next 0.1 s crosses
  // it.
  seconds(1.36 - 23.0 / 60.0 - 0.05);
  EXPECT_TRUE(b->object().activeSelf() || b->transform().position().y < -1);  // may have fallen off already
  seconds(0.1);
  EXPECT_FALSE(a->object().activeSelf());
  EXPECT_FALSE(b->object().activeSelf());
  EXPECT_GT(std::abs(a->transform().position().x), std::abs(aStart.x));
}

TEST_F(UnchiTest, WashingWithNoDroppingsOnlySplashes) {
  ready();
  unchis->Wash();
  EXPECT_TRUE(FieldLook::IsPlaying(unchis->psWash.get()));
  EXPECT_FALSE(unchis->IsExistUnchi());
  EXPECT_EQ(addUnchiCalls, 0);
}

TEST_F(UnchiTest, ADroppingThatFellOffStillCountsUntilTheNextWash) {
  ready();
  hip->setPosition({18.9f, 0.3f, 0});
  unchis->fixedYElement = 2;
  unchis->CreateUnchi(Unchi::UnchiType::Normal, *hip, {1, 0, 0});  // thrown outwards
  // Long enough to roll off the edge and be hidden, yet the dropping still counts as existing.
  seconds(4);
  EXPECT_TRUE(shown<Unchi>().empty());
  EXPECT_TRUE(unchis->IsExistUnchi());
  unchis->Wash();
  EXPECT_FALSE(unchis->IsExistUnchi());
}

TEST_F(UnchiTest, ADroppingWashedWhileFadingInIsHiddenAtTheFirstCheckAfterItsFade) {
  ready();
  // The login must be stored before the clock moves, so that twenty minutes lie between the two
  // when RandomPut runs.
  Common::PlayerLoginDateTimeManager::Instance().SaveLoginTime();
  engine::DeviceClock::instance().advance(std::chrono::minutes(20));
  unchis->RandomPut(1);
  Unchi* u = shown<Unchi>().at(0);
  EXPECT_TRUE(u->IsFadeAppearing());
  unchis->Wash();
  // Its fade-in (50 frames) ends before the first check 1.36 s after the press.
  frames(50);
  EXPECT_FALSE(u->IsFadeAppearing());
  // 50 frames are 0.83 s, so this wait also ends at 1.31 s.
  seconds(1.36 - 50.0 / 60.0 - 0.05);
  EXPECT_TRUE(u->object().activeSelf() || u->transform().position().y < -1);
  seconds(0.1);
  EXPECT_FALSE(u->object().activeSelf());
}

TEST_F(UnchiTest, ScatteredDroppingsDoNotFallOffWhileFadingIn) {
  ready();
  Common::PlayerLoginDateTimeManager::Instance().SaveLoginTime();
  engine::DeviceClock::instance().advance(std::chrono::minutes(20));
  unchis->RandomPut(1);
  Unchi* u = shown<Unchi>().at(0);
  // Dropped straight onto the floor below while still fading in: it stays shown.
  u->transform().setPosition({30, -10, 0});
  // Well inside the 50 frames of the fade-in.
  frames(20);
  EXPECT_TRUE(u->object().activeSelf());
}

}  // namespace
