#include <gtest/gtest.h>

#include "tests/behaviour/BehaviourFixture.h"

using namespace HomeScene;
using waddle::test::BehaviourFixture;

namespace {

using BT = PenguinBehavior::BehaviorType;

class MealTest : public BehaviourFixture {
 protected:
  // Runs until the penguin is in the state, at most `limit` seconds.
  bool waitFor(const Pen& p, BT state, double limit) {
    for (int i = 0; i < static_cast<int>(limit * 60) && p.behavior->CurBehaviorType() != state; ++i) frames(1);
    return p.behavior->CurBehaviorType() == state;
  }
};

TEST_F(MealTest, AMealNoticedByTwoIsEatenByTheFirstToTouchIt) {
  auto a = penguin(1, {-5, 0, 0});
  auto b = penguin(2, {5, 0, 0});
  auto& food = meal({0, 0, 6});
  frames(1);  // the meal's collider joins the physics world
  a.behavior->StartCorBehavior();
  b.behavior->StartCorBehavior();
  ASSERT_TRUE(waitFor(a, BT::MoveToMeal, 7));
  ASSERT_TRUE(waitFor(b, BT::MoveToMeal, 7));
  EXPECT_EQ(a.behavior->CurTargetObj(), &food);
  const float before = glm::distance(a.root->transform().position(), food.transform().position());
  frames(10);
  EXPECT_LT(glm::distance(a.root->transform().position(), food.transform().position()), before);

  touch(a, food);
  EXPECT_FALSE(food.activeSelf());
  EXPECT_EQ(a.behavior->CurBehaviorType(), BT::Stop);
  EXPECT_EQ(a.behavior->StomachList().size(), 1u);
  frames(1);
  EXPECT_EQ(b.behavior->CurBehaviorType(), BT::Stop);
  EXPECT_TRUE(b.behavior->StomachList().empty());
}

TEST_F(MealTest, AFullPenguinIgnoresMealsAndOnlyAWalkerToAMealEats) {
  auto full = penguin(1, {0, 0, 0}, PooledObjType::Penguin03, 5);
  ASSERT_EQ(full.behavior->FillPoint(), full.behavior->FillPointMax());
  auto& food = meal({2, 0, 0});
  frames(1);
  full.behavior->StartCorBehavior();
  for (int i = 0; i < 60 * 20; ++i) {
    frames(1);
    ASSERT_NE(full.behavior->CurBehaviorType(), BT::MoveToMeal);
  }
  // Touching a meal while not walking to one leaves it where it is.
  full.behavior->BoundByTouch();
  touch(full, food);
  EXPECT_TRUE(food.activeSelf());
  EXPECT_TRUE(full.behavior->StomachList().empty());
}

TEST_F(MealTest, AHungryPenguinRecordsItsMealAtTheThirdCoinMeal) {
  auto p = penguin(1, {0, 0, 0});
  p.behavior->StartCorBehavior();
  int meals = 0;
  while (p.behavior->FillPoint() < PenguinBehavior::fillPointSave && meals < 40) {
    auto& food = meal({3, 0, 0});
    frames(1);
    ASSERT_TRUE(waitFor(p, BT::MoveToMeal, 30)) << "meal " << meals;
    touch(p, food);
    ++meals;
    const int coins = static_cast<int>(std::count(p.behavior->StomachList().begin(), p.behavior->StomachList().end(), true));
    EXPECT_EQ(p.behavior->FillPoint(), coins);  // a meal that becomes a dropping does not fill
    EXPECT_EQ(savedParams.size(), coins >= PenguinBehavior::fillPointSave ? 1u : 0u);
    food.setActive(false);
  }
  ASSERT_EQ(p.behavior->FillPoint(), PenguinBehavior::fillPointSave);
  ASSERT_EQ(savedParams.size(), 1u);
  EXPECT_EQ(savedParams[0].mealGetTime, CommonMorvel::TimeManager::Instance().Now());
}

TEST_F(MealTest, AWalkerTurnsToAMealAtTheNextTick) {
  auto p = penguin(1, {0, 0, 0});
  p.behavior->StartCorBehavior();
  ASSERT_TRUE(waitFor(p, BT::RandomMove, 120));
  meal({-3, 0, -3});
  frames(1);
  EXPECT_TRUE(waitFor(p, BT::MoveToMeal, 3.1));
}

}  // namespace
