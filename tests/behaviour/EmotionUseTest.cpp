// The behaviour shows its balloons: penguins of the behaviour fixture with a balloon on their root.
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "simulation/emotion/PenguinEmotion.h"
#include "simulation/emotion/PenguinEmotionBase.h"
#include "tests/behaviour/BehaviourFixture.h"

using namespace HomeScene;
using waddle::test::BehaviourFixture;

namespace {

using BT = PenguinBehavior::BehaviorType;
using Emo = PenguinEmotion;

// Adds balloons to the fixture's penguins. The shared PenguinEmotionBase has to exist before a
// balloon is used, so SetUp creates it, with a blank sprite for each emotion type.
class EmotionUseTest : public BehaviourFixture {
 protected:
  void SetUp() override {
    BehaviourFixture::SetUp();
    auto& base = engine::SceneObject::create("Managers").addComponent<PenguinEmotionBase>();
    for (int t = 0; t < Emo::TypeCount; ++t) base.emotionSprites.push_back(engine::Sprite::create(nullptr));
  }

  // A fixture penguin set up again with a balloon, as the penguin object hands its balloon over.
  Emo& withBalloon(Pen& p, double mealAgoMinutes) {
    // The renderer and the body are assigned before emo.Init, and the balloon is ready before it
    // is handed to the behaviour.
    auto& balloon = engine::SceneObject::create("Emotion", &p.root->transform());
    auto& emo = p.root->addComponent<Emo>();
    emo.emotionSpriteRen = &balloon.addComponent<engine::SpriteRenderer>();
    emo.bodyTran = &p.behavior->object();
    emo.Init();
    auto& tm = CommonMorvel::TimeManager::Instance();
    Behavior::Param param(p.behavior->MyParam().id, ProductType::Blue, tm.Now().AddMinutes(-mealAgoMinutes), -1, -1,
                          true, -1);
    // A second Init on the same behaviour: the fixture's first one passed no balloon. The id is
    // kept, but the save callback is now empty, so savedParams stays as it was.
    p.behavior->Init(p.root->transform(), nullptr, nullptr, engine::Quat(1, 0, 0, 0), &emo, p.collision, {}, {},
                     PooledObjType::Penguin03, param);
    return emo;
  }

  // Steps until the state appears or the limit runs out; 7 s is at most 420 frames. A penguin
  // already in the state returns at once without a frame.
  bool waitFor(const Pen& p, BT state, double limit) {
    for (int i = 0; i < static_cast<int>(limit * 60) && p.behavior->CurBehaviorType() != state; ++i) frames(1);
    return p.behavior->CurBehaviorType() == state;
  }
};

TEST_F(EmotionUseTest, AMealNoticedShowsTheNoticingBalloonAndEatingItTheHappyOne) {
  auto p = penguin(1, {-4, 0, 0});
  Emo& emo = withBalloon(p, 60);
  auto& food = meal({0, 0, 5});
  frames(1);
  p.behavior->StartCorBehavior();
  ASSERT_TRUE(waitFor(p, BT::MoveToMeal, 7));
  EXPECT_EQ(emo.ShownType(), Emo::Type::AwareNormal);

  // The contact is delivered by hand, so the test does not depend on the walk reaching the meal.
  touch(p, food);
  EXPECT_EQ(emo.ShownType(), Emo::Type::Happy);
  seconds(1.3);
  EXPECT_FALSE(emo.IsDisplay()) << "a short balloon is gone after about a second";
}

TEST_F(EmotionUseTest, ASleepingPenguinShowsTheSleepBalloonEveryThreeSeconds) {
  auto p = penguin(1, {0, 0, 0});
  Emo& emo = withBalloon(p, 5);  // full, so it may sleep by day
  p.behavior->StartCorBehavior();
  // Sleep comes from a random draw, hence the long limit; the wait ends on the first frame of
  // sleep, which the timings below count from.
  ASSERT_TRUE(waitFor(p, BT::Sleep, 240));
  EXPECT_FALSE(emo.IsDisplay()) << "it first dozes off for 3 s";
  seconds(3.05);
  EXPECT_EQ(emo.ShownType(), Emo::Type::Sleep);
  seconds(2.3);  // a slow bounce, then the middle display time
  // The nap may have ended by chance in the meantime, and another action could show its own
  // balloon, so the check holds only while still asleep.
  if (p.behavior->CurBehaviorType() == BT::Sleep) {
    EXPECT_FALSE(emo.IsDisplay());
  }
}

}  // namespace
