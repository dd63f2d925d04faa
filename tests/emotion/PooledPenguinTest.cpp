// Balloons on colony penguins built from the home scene's templates.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "home/HomeSetting.h"
#include "simulation/emotion/PenguinEmotion.h"
#include "simulation/emotion/PenguinEmotionBase.h"
#include "tests/simulation/ColonyFixture.h"

using namespace HomeScene;

namespace {

using Emo = PenguinEmotion;
using waddle::test::PoolSize;

// Fixture for penguins built the way the colony builds them, with the balloon sprites the emotion
// code needs to show anything.
class PooledPenguinTest : public waddle::test::ColonyFixture {
 protected:
  void SetUp() override {
    ColonyFixture::SetUp();
    auto& base = engine::SceneObject::create("EmotionBase").addComponent<PenguinEmotionBase>();
    // One entry per balloon type, so every index from 0 to TypeCount - 1 exists.
    for (int t = 0; t < Emo::TypeCount; ++t) base.emotionSprites.push_back(engine::Sprite::create(nullptr));
  }

  // Skips empty entries and inactive pooled penguins; returns null if none is active, so callers
  // assert before use.
  Penguin* onlyPenguin() const {
    for (auto& p : population->PenguinList())
      if (p && p->object().activeSelf()) return p.get();
    return nullptr;
  }
};

TEST_F(PooledPenguinTest, ATemplatePenguinShowsTheBalloonsOfItsBehaviour) {
  makeColony();
  saveColony({record(1, 3000, 60)});  // an adult, hungry
  build();
  Penguin* pen = onlyPenguin();
  ASSERT_TRUE(pen && pen->penEmo);
  EXPECT_FALSE(pen->penEmo->IsDisplay());

  auto& food = engine::SceneObject::create("Meal");
  food.setTag(HomeSetting::TagMeal);
  food.setLayer(HomeSetting::ObjectLayer::Meal);
  food.transform().setPosition(pen->transform().position() + engine::Vec3(3, 0, 0));
  food.addComponent<engine::BoxCollider>(engine::Vec3(0.5f, 0.5f, 0.5f));
  bool noticed = false;
  // Polls each frame, for at most 420, because a balloon that came and went would be missed by one
  // check at the end.
  for (int i = 0; i < 60 * 7 && !noticed; ++i) {
    frames(1);
    noticed = pen->penEmo->ShownType() == Emo::Type::AwareNormal;
  }
  EXPECT_TRUE(noticed);
}

TEST_F(PooledPenguinTest, AnObjectReusedForAnotherPenguinStartsWithoutABalloon) {
  // The last pool holds a single object, so the later request can only get the one released here.
  makeColony(PoolSize{}, PoolSize{}, PoolSize{1, 1});
  saveColony({record(1, 3000, 60)});
  build();
  Penguin* pen = onlyPenguin();
  ASSERT_TRUE(pen && pen->penEmo);
  // A long display time keeps the balloon up through the five frames before the object is switched
  // off.
  pen->penEmo->ShowEmotion(Emo::Type::Angry, 4, Emo::DispTime::Long);
  frames(5);
  engine::SceneObject& obj = pen->object();
  obj.setActive(false);  // back to its pool with the balloon up
  frames(1);

  engine::SceneObject* again = pools->GetPooledObject(PooledObjType::Penguin03);
  ASSERT_EQ(again, &obj) << "the one adult object is taken again";
  auto* reused = again->getComponent<Penguin>();
  // No frame runs between Init and the checks, so the old balloon has to be gone when Init
  // returns.
  reused->Init(PooledObjType::Penguin03, record(2, 3000, 5), 1, engine::Quat(1, 0, 0, 0), *matPool, *util, {}, {}, {},
               {}, false);
  EXPECT_FALSE(reused->penEmo->IsDisplay());
  EXPECT_FALSE(reused->penEmo->emotionSpriteRen->object().activeSelf());
}

}  // namespace
