/*
 * Follows a meal from the press that creates it, through its fall and a drag by finger, to landing
 * or dropping off the field, and follows the coin it costs into the save. The price leaves the
 * balance in memory at once, while the disk write waits three seconds and is shared by the presses
 * made meanwhile. Meals come from a pool, so a press can also yield nothing. Touch input is static
 * on Meal and is replaced by lambdas that the tests control.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "framework/save/SaveKeyDefine.h"
#include "simulation/field/Meal.h"
#include "tests/economy/EconomyFixture.h"

using CommonMorvel::SaveKeyDefine;
using HomeScene::Meal;
using waddle::test::balanceWrites;

namespace {

class MealTest : public waddle::test::FieldFixture {
 protected:
  void TearDown() override {
    // The lambdas set by a test refer to its local variables, which are gone by now, and the
    // static input would keep them for the next test.
    Meal::ClearTouchInput();
    FieldFixture::TearDown();
  }
  // The balance on the disk, which lags behind normal() while a write is pending.
  std::optional<int> diskNormal() { return services->diskInt(SaveKeyDefine::KEY_NORMAL_MONEY); }
};

TEST_F(MealTest, AMealCostsOneCoinOnlyAbove50) {
  ready(51);
  meals->CreateMeal();
  EXPECT_EQ(normal(), 50);
  meals->CreateMeal();  // 50 is not above 50: free
  EXPECT_EQ(normal(), 50);
  ASSERT_EQ(shown<Meal>().size(), 2u);
  for (auto* m : shown<Meal>()) {
    auto p = m->transform().position();
    EXPECT_FLOAT_EQ(p.y, 20.0f);
    EXPECT_LE(std::abs(p.x), 15.0f);
    EXPECT_LE(std::abs(p.z), 15.0f);
    EXPECT_LE(std::hypot(p.x, p.z), 18.01f);  // never over the sea
  }
}

TEST_F(MealTest, TenPressesWithinThreeSecondsWriteOnceThreeSecondsAfterTheFirst) {
  ready(100);
  for (int i = 0; i < 10; ++i) {
    meals->CreateMeal();
    frames(15);  // ten presses over 2.5 s
  }
  EXPECT_EQ(normal(), 90);
  // Ten coins are gone from memory, but the disk still holds the starting 100 until the wait ends.
  EXPECT_EQ(diskNormal(), 100);
  EXPECT_EQ(balanceWrites(), 0);
  // The presses used 150 frames and this adds 28, which makes 178 of the 180 frames in three
  // seconds. The three frames after it cross the limit.
  seconds(3.0 - 150.0 / 60.0 - 2.0 / 60.0);  // just before 3 s after the first press
  EXPECT_EQ(balanceWrites(), 0);
  frames(3);
  EXPECT_EQ(balanceWrites(), 1);
  EXPECT_EQ(diskNormal(), 90);
  EXPECT_TRUE(engine::Log::contains("所持金セーブ ノーマルコイン: 90枚"));
  EXPECT_FALSE(meals->IsRunningSaveWaitRoutine());
  seconds(4);
  EXPECT_EQ(balanceWrites(), 1);  // the other nine presses shared that write
  meals->CreateMeal();            // a later press starts a new wait
  EXPECT_TRUE(meals->IsRunningSaveWaitRoutine());
}

TEST_F(MealTest, AFreeMealNeverWrites) {
  ready(40);
  meals->CreateMeal();
  seconds(4);
  EXPECT_EQ(balanceWrites(), 0);
  // 40 is below the price limit, so nothing is taken and there is no change to write.
  EXPECT_EQ(normal(), 40);
}

TEST_F(MealTest, AnExhaustedPoolMakesNoMealAndTakesNoCoin) {
  // The limits are set before ready(), which fills the pools. With a single copy the second press
  // finds none, and the balance stops at 99 instead of 98.
  poolManager->poolSettings[0].countPreInit = 1;
  poolManager->poolSettings[0].countMax = 1;
  ready(100);
  meals->CreateMeal();
  meals->CreateMeal();
  EXPECT_EQ(shown<Meal>().size(), 1u);
  EXPECT_EQ(normal(), 99);
}

TEST_F(MealTest, LandingOnTheSnowPutsItOnTheMealLayer) {
  ready();
  meals->CreateMeal();
  Meal* meal = shown<Meal>().at(0);
  EXPECT_NE(meal->object().layer(), Meal::MealLayer);
  seconds(3);
  EXPECT_EQ(meal->object().layer(), Meal::MealLayer);
  EXPECT_TRUE(meal->object().activeSelf());
  EXPECT_NEAR(meal->transform().position().y, 0.25f, 0.1f);
}

TEST_F(MealTest, AHeldMealHangsAndSlidesWithTheFingerThenFallsWhereLetGo) {
  ready();
  meals->CreateMeal();
  Meal* meal = shown<Meal>().at(0);
  seconds(3);
  bool down = true;
  engine::Vec2 delta{0, 0};
  // Captured by reference, so changing down or delta below changes what the meal reads in the next
  // frame.
  Meal::SetTouchInput({[&] { return down; }, [&] { return delta; }});
  meal->transform().setPosition({0, 3, 0});
  meal->OnTouched();
  frames(30);  // a resting finger: it stays in the air
  EXPECT_NEAR(meal->transform().position().y, 3.0f, 0.05f);
  // A tenth of the finger's movement becomes the step, with screen y turned into depth: (10, -20)
  // gives (1, 0, -2). The new position is checked one frame later.
  delta = {10, -20};
  frames(1);
  EXPECT_EQ(meal->AddVec(), (engine::Vec3{1, 0, -2}));
  delta = {0, 0};
  frames(1);
  EXPECT_NEAR(meal->transform().position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(meal->transform().position().z, -2.0f, 1e-3f);
  down = false;
  seconds(2);
  EXPECT_FALSE(meal->IsMovedByTouch());
  EXPECT_NEAR(meal->transform().position().y, 0.25f, 0.1f);
  EXPECT_NEAR(meal->transform().position().x, 1.0f, 0.05f);
}

TEST_F(MealTest, AMealDraggedOffTheEdgeFallsToTheFloorAndIsHidden) {
  ready();
  meals->CreateMeal();
  Meal* meal = shown<Meal>().at(0);
  seconds(3);
  bool down = true;
  Meal::SetTouchInput({[&] { return down; }, [] { return engine::Vec2{0, 0}; }});
  // x = 25 is well outside the round field, so there is no snow beneath the meal once it is let
  // go.
  meal->transform().setPosition({25, 2, 0});
  meal->OnTouched();
  frames(2);
  down = false;
  seconds(4);
  EXPECT_FALSE(meal->object().activeSelf());
  EXPECT_TRUE(shown<Meal>().empty());
}

}  // namespace
