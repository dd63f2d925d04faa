#include <gtest/gtest.h>

#include <algorithm>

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

namespace {

using BT = PenguinBehavior::BehaviorType;

class DigestionTest : public BehaviourFixture {};

// Meals eaten become coins (true) and droppings (false), oldest first, one per decision tick.
TEST_F(DigestionTest, TheStomachEmptiesOldestFirst) {
  auto p = penguin(1, {0, 0, 0});
  p.behavior->StartCorBehavior();
  // Feed until both kinds are in the stomach.
  for (int i = 0; i < 30; ++i) {
    const auto& s = p.behavior->StomachList();
    if (std::count(s.begin(), s.end(), true) && std::count(s.begin(), s.end(), false)) break;
    auto& food = meal({2, 0, 0});
    frames(1);
    for (int f = 0; f < 60 * 30 && p.behavior->CurBehaviorType() != BT::MoveToMeal; ++f) frames(1);
    ASSERT_EQ(p.behavior->CurBehaviorType(), BT::MoveToMeal);
    touch(p, food);
  }
  std::vector<bool> left = p.behavior->StomachList();
  ASSERT_GE(left.size(), 2u);
  std::vector<BT> digestStates;
  for (int f = 0; f < 60 * 200 && !p.behavior->StomachList().empty(); ++f) {
    const BT before = p.behavior->CurBehaviorType();
    frames(1);
    const BT now = p.behavior->CurBehaviorType();
    if (now != before && (now == BT::Production || now == BT::Unchi)) digestStates.push_back(now);
  }
  ASSERT_TRUE(p.behavior->StomachList().empty());
  ASSERT_EQ(digestStates.size(), left.size());
  for (std::size_t i = 0; i < left.size(); ++i)
    EXPECT_EQ(digestStates[i], left[i] ? BT::Production : BT::Unchi) << i;
}

TEST_F(DigestionTest, APenguinBeingPushedBackSkipsItsTicks) {
  auto p = penguin(1, {18.9f, 0, 0});
  meal({10, 0, 0});
  frames(1);
  p.behavior->StartCorBehavior();
  // Held at the edge, the push-back never ends: ticks come and go without the meal being noticed.
  for (int f = 0; f < 60 * 10; ++f) {
    p.root->transform().setPosition({18.9f, 0, 0});
    frames(1);
    if (f > 10) {
      ASSERT_EQ(p.behavior->CurBehaviorType(), BT::AvoidFall) << f;
    }
  }
  // Let go, it comes back inside and turns to the meal at a later tick.
  bool walked = false;
  for (int f = 0; f < 60 * 4 && !walked; ++f) {
    frames(1);
    walked = p.behavior->CurBehaviorType() == BT::MoveToMeal;
  }
  EXPECT_TRUE(walked);
  EXPECT_LT(radius(p), PenguinBehavior::RDanger);
}

}  // namespace
