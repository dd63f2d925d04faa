/*
 * Checks how a penguin chooses its next action and how it is kept on the field. The rules that are
 * static functions are tested with tables of inputs and no world at all. The rest put live
 * penguins on the fixture's world, start their decision routine where the test needs one, and step
 * frames while watching CurBehaviorType and the distance from the centre. Chance enters through
 * the random source, so those tests either count over many draws or run long enough for the
 * expected states to turn up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "framework/utility/RandomManager.h"
#include "tests/behaviour/BehaviourFixture.h"

using namespace HomeScene;
using waddle::test::BehaviourFixture;

namespace {

using BT = PenguinBehavior::BehaviorType;

// New ids enter at the front, `count` times, and the list is cut back to `length`. In the table a
// decision needs the two newest entries to be the same real id; -1 stands for nobody and never
// decides. So {5, 7, 7} with a new 7 becomes {7, 5, 7}: the oldest 7 drops out and the 5 breaks
// the run.
TEST(AddPenIdToList, DecidesOnTheSamePenguinTwiceInARow) {
  struct Case {
    std::vector<int> before;
    int length, id, count;
    std::vector<int> after;
    bool decided;
  };
  const Case cases[] = {
      {{}, 4, -1, 4, {-1, -1, -1, -1}, false},      // no saved like
      {{}, 4, 7, 4, {7, 7, 7, 7}, true},            // a saved like fills the list
      {{-1, -1, -1, -1}, 4, 7, 1, {7, -1, -1, -1}, false},
      {{7, -1, -1, -1}, 4, 7, 1, {7, 7, -1, -1}, true},  // the second bump in a row decides
      {{7, -1, -1, -1}, 4, 5, 1, {5, 7, -1, -1}, false},
      {{5, 7, 7}, 3, 7, 1, {7, 5, 7}, false},       // older matches do not count
      {{7, 7, 7, 7}, 4, 7, 1, {7, 7, 7, 7}, true},
  };
  for (const auto& c : cases) {
    // The function edits the list in place, so it gets a copy and the const table stays as
    // written.
    std::vector<int> list = c.before;
    EXPECT_EQ(PenguinBehavior::addPenIdTolist(list, c.length, c.id, c.count), c.decided);
    EXPECT_EQ(list, c.after);
  }
}

// Day starts at 6 in the cases here and ends at 18, or at 20 in the April to September rows. March
// and October at 18 pin the outer sides of that summer span.
TEST(OneDayTime, SummerEveningsAreLonger) {
  struct Case {
    int month, hour;
    bool day;
  };
  const Case cases[] = {{1, 5, false}, {1, 6, true},  {1, 17, true},  {1, 18, false}, {3, 18, false},
                        {4, 18, true}, {4, 19, true}, {4, 20, false}, {9, 19, true},  {10, 18, false},
                        {12, 0, false}, {7, 23, false}};
  for (const auto& c : cases) {
    // Half past the hour keeps each case away from the exact switch: 17:30 in January is still
    // day, 18:30 is night.
    auto at = CommonMorvel::DateTime::FromLocal(2026, c.month, 10, c.hour, 30);
    ASSERT_TRUE(at);
    EXPECT_EQ(OneDayTimeManager::IsDayAt(*at), c.day) << c.month << "/" << c.hour;
  }
}

// The draw r runs from 0 to 1 and is cut into bands; 0.4666/0.47, 0.7777/0.78 and 0.9666/0.97 sit
// on either side of the cuts. Fullness and daylight matter only in the lowest band: 0.1 means
// sleep for a full penguin or at night, but standing still for a hungry one by day.
TEST(EverydayAction, ThresholdsByFullnessAndDaylight) {
  struct Case {
    float r;
    bool full, day;
    BT want;
  };
  const Case cases[] = {
      {0.1f, true, true, BT::Sleep},     {0.1f, false, true, BT::Stop},         {0.1f, false, false, BT::Sleep},
      {0.22f, true, false, BT::Stop},    {0.4666f, false, true, BT::Stop},      {0.47f, false, true, BT::RandomMove},
      {0.7777f, true, true, BT::RandomMove}, {0.78f, false, true, BT::RandomProduction},
      {0.9666f, false, true, BT::RandomProduction}, {0.97f, false, false, BT::RandomSkate},
  };
  for (const auto& c : cases) EXPECT_EQ(PenguinBehavior::NormalBehaviorFor(c.r, c.full, c.day), c.want) << c.r;
}

class DecisionTest : public BehaviourFixture {};

// Each share is the width of its band, for example 0.7777 - 0.4666 = 0.3111 for walking. With
// 200000 draws the standard error near 0.4666 is about 0.0011, so a tolerance of 0.005 leaves over
// four of them, and the fixed seed makes the result repeatable.
TEST_F(DecisionTest, EverydayWeightsOverManyDraws) {
  engine::Random::seed(11);
  constexpr int n = 200000;
  std::map<BT, int> day, fullNight;
  for (int i = 0; i < n; ++i) {
    // One draw feeds both counts, so the two tables differ only by the rule and not by luck.
    const float r = CommonMorvel::RandomManager::Instance().FloatRandomRange(0, 1);
    ++day[PenguinBehavior::NormalBehaviorFor(r, false, true)];
    ++fullNight[PenguinBehavior::NormalBehaviorFor(r, true, false)];
  }
  auto share = [&](std::map<BT, int>& m, BT t) { return static_cast<double>(m[t]) / n; };
  EXPECT_NEAR(share(day, BT::Stop), 0.4666, 0.005);
  EXPECT_NEAR(share(day, BT::RandomMove), 0.3111, 0.005);
  EXPECT_NEAR(share(day, BT::RandomProduction), 0.1889, 0.005);
  EXPECT_NEAR(share(day, BT::RandomSkate), 0.0334, 0.003);
  EXPECT_EQ(day[BT::Sleep], 0);
  EXPECT_NEAR(share(fullNight, BT::Sleep), 0.22, 0.005);
  EXPECT_NEAR(share(fullNight, BT::Stop), 0.4666 - 0.22, 0.005);
}

TEST_F(DecisionTest, AnIdlePenguinActsOnItsTicks) {
  auto p = penguin(1, {0, 0, 0});
  p.behavior->StartCorBehavior();
  std::map<BT, int> seen;
  for (int i = 0; i < 60 * 120; ++i) {
    frames(1);
    ++seen[p.behavior->CurBehaviorType()];
  }
  EXPECT_GT(seen[BT::RandomMove], 0);
  EXPECT_GT(seen[BT::RandomProduction], 0);
  EXPECT_LT(radius(p), PenguinBehavior::RDanger + 0.5f);
}

// The nearby meal is bait: thirty seconds without leaving Stop or moving shows that the egg takes
// no decisions even with its routine running.
TEST_F(DecisionTest, AnEggNeverDecidesButIsPushedBackFromTheEdge) {
  auto egg = penguin(1, {0, 0, 0}, PooledObjType::Penguin01);
  meal({3, 0, 0});
  egg.behavior->StartCorBehavior();
  for (int i = 0; i < 60 * 30; ++i) {
    frames(1);
    ASSERT_EQ(egg.behavior->CurBehaviorType(), BT::Stop);
  }
  EXPECT_LT(radius(egg), 1e-4f);

  egg.root->transform().setPosition({18.9f, 0, 0});
  // Longer than the 0.1 s between edge checks, so at least one has run, yet short enough to catch
  // the push still going on.
  seconds(0.15);
  EXPECT_EQ(egg.behavior->CurBehaviorType(), BT::AvoidFall);
  seconds(2);
  EXPECT_EQ(egg.behavior->CurBehaviorType(), BT::Stop);
  EXPECT_LT(radius(egg), 18.9f - 0.66f + 1.0f);
  EXPECT_GT(radius(egg), 18.9f - 6.6f - 0.2f);
}

// The hold at the rim, after each frame, right at its edge: a hair outside is brought back onto the rim, a
// hair inside is left exactly where it stands.
TEST_F(DecisionTest, TheFieldHoldActsRightAtItsRadius) {
  // With x and z both r/√2 the distance from the centre is r, so the hold has to work on the true
  // radius and not on one axis alone.
  const float hold = PenguinBehavior::FieldHoldRadius;
  const float diagonal = 1.0f / std::sqrt(2.0f);
  struct Case {
    float radius;
    bool pulledIn;
  };
  const Case cases[] = {{hold + 2e-4f, true}, {hold + 2e-3f, true}, {hold - 2e-4f, false}, {hold - 2e-3f, false}};
  for (const Case& c : cases) {
    auto p = penguin(1, {c.radius * diagonal, 0.3f, c.radius * diagonal});
    const engine::Vec3 before = p.root->transform().position();
    // The decision routine is never started here, so a change of position can only come from the
    // hold.
    frames(2);
    const engine::Vec3 after = p.root->transform().position();
    if (c.pulledIn) {
      EXPECT_NEAR(std::hypot(after.x, after.z), hold, 1e-5f) << c.radius;
      EXPECT_LT(std::hypot(after.x, after.z), std::hypot(before.x, before.z)) << c.radius;
    } else {
      EXPECT_EQ(after, before) << c.radius;
    }
    p.root->destroy();
    frames(1);
  }
}

// A slide that reaches the edge only stops; the push back inward comes from the next check.
TEST_F(DecisionTest, ASlideAtTheEdgeStopsDeadThenIsPushedBackAtTheNextCheck) {
  // Fed 5 minutes ago, so it is full and no meal can interfere.
  auto p = penguin(1, {18.5f, 0, 0}, PooledObjType::Penguin03, 5);
  p.behavior->StartCorBehavior();
  p.behavior->ReceiveHitAway({0, 0, 0});
  ASSERT_EQ(p.behavior->CurBehaviorType(), BT::RandomSkate);
  std::vector<std::pair<BT, int>> changes;
  BT last = BT::RandomSkate;
  // Only changes of state are recorded, with their frame. Twenty frames is a third of a second,
  // room for the stop and the following check; the loop ends at the push.
  for (int f = 1; f <= 20 && last != BT::AvoidFall; ++f) {
    frames(1);
    const BT now = p.behavior->CurBehaviorType();
    if (now == last) continue;
    changes.push_back({now, f});
    last = now;
    if (now == BT::Stop) {
      // Stopped where it stood, and the slide's routine is not torn down by the check.
      EXPECT_NEAR(radius(p), 18.5f, 1e-4f);
      EXPECT_TRUE(p.behavior->IsActionRunning());
    }
  }
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].first, BT::Stop);
  EXPECT_EQ(changes[1].first, BT::AvoidFall);
  EXPECT_NEAR(changes[1].second - changes[0].second, 6, 1);  // 0.1 s at 60 frames a second
  seconds(2);
  EXPECT_EQ(p.behavior->CurBehaviorType(), BT::Stop);
  EXPECT_LT(radius(p), PenguinBehavior::RDanger);
}

TEST_F(DecisionTest, TheTapBouncesAnyoneButAnEgg) {
  auto egg = penguin(1, {0, 0, 0}, PooledObjType::Penguin01);
  auto adult = penguin(2, {4, 0, 0});
  egg.behavior->BoundByTouch();
  adult.behavior->BoundByTouch();
  EXPECT_EQ(egg.behavior->CurBehaviorType(), BT::Stop);
  EXPECT_EQ(adult.behavior->CurBehaviorType(), BT::TouchBound);
  frames(1);
  // The behaviour sits on the child body, so this reads the body's scale; the root is not the
  // object being squashed.
  const auto squashed = adult.behavior->transform().localScale();
  EXPECT_LT(squashed.y, 1.0f);
  frames(30);
  EXPECT_EQ(adult.behavior->CurBehaviorType(), BT::Stop);
  EXPECT_FLOAT_EQ(adult.behavior->transform().localScale().y, 1.0f);
}

// Init must overwrite everything the previous penguin left behind. The first one's like, 5, filled
// all four places; the second has no like, so each place must return to -1, and its recent meal
// must put the fill at the maximum with an empty stomach.
TEST_F(DecisionTest, AReusedObjectStartsFresh) {
  auto p = penguin(1, {0, 0, 0}, PooledObjType::Penguin03, 60, 5);
  EXPECT_EQ(p.behavior->TokimekiPenIdList(), (std::vector<int>{5, 5, 5, 5}));
  EXPECT_FLOAT_EQ(p.behavior->RPursue(), 4.4f);
  EXPECT_EQ(p.behavior->FillPoint(), 0);  // hungry
  // The same object for another adult, one that has eaten lately and likes nobody.
  initBehavior(p, 2, PooledObjType::Penguin03, 5);
  EXPECT_EQ(p.behavior->TokimekiPenIdList(), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_FLOAT_EQ(p.behavior->RPursue(), 4.4f);
  EXPECT_EQ(p.behavior->FillPoint(), p.behavior->FillPointMax());
  EXPECT_TRUE(p.behavior->StomachList().empty());
}

}  // namespace
