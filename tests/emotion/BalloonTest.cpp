// The balloon on its own: a root with a turning body, a balloon and two anchors, as the template builds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Sprite.h"
#include "simulation/emotion/PenguinEmotion.h"
#include "simulation/emotion/PenguinEmotionBase.h"
#include "tests/support/WorldFixture.h"

namespace {

using Emo = HomeScene::PenguinEmotion;
using engine::SceneObject;
using engine::Vec3;

class BalloonTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    managers = &SceneObject::create("Managers");
    auto& base = managers->addComponent<HomeScene::PenguinEmotionBase>();
    for (int t = 0; t < Emo::TypeCount; ++t) base.emotionSprites.push_back(engine::Sprite::create(nullptr));
    sprites = base.emotionSprites;

    root = &SceneObject::create("Pen");
    root->transform().setPosition({3, 0, -2});
    body = &SceneObject::create("Body", &root->transform());
    auto& balloon = SceneObject::create("Emotion", &root->transform());
    emo = &root->addComponent<Emo>();
    emo->emotionSpriteRen = &balloon.addComponent<engine::SpriteRenderer>();
    emo->trans[0] = &anchor("EmotionRight", {1.5f, 2.0f, -0.5f});
    emo->trans[1] = &anchor("EmotionLeft", {-1.5f, 2.0f, -0.5f});
    emo->bodyTran = body;
    emo->Init();
    frames(1);
  }

  SceneObject& anchor(const char* name, const Vec3& at) {
    auto& o = SceneObject::create(name, &root->transform());
    o.transform().setLocalPosition(at);
    return o;
  }
  void face(float heading) { body->transform().setLocalRotation(engine::math::angleAxis(heading, engine::math::up)); }
  SceneObject& balloon() const { return emo->emotionSpriteRen->object(); }
  float scale() const { return emo->BalloonScale().x; }
  Vec3 anchorPos(Emo::DispPos p) const { return emo->trans[static_cast<std::size_t>(p)]->transform().position(); }
  bool atAnchor(Emo::DispPos p) const {
    return emo->CurDispPos() == p && glm::length(balloon().transform().position() - anchorPos(p)) < 1e-4f;
  }
  const engine::SpritePtr& spriteOf(Emo::Type t) const { return sprites[static_cast<std::size_t>(t)]; }

  SceneObject* managers = nullptr;
  SceneObject* root = nullptr;
  SceneObject* body = nullptr;
  Emo* emo = nullptr;
  std::vector<engine::SpritePtr> sprites;
};

TEST_F(BalloonTest, StartsHiddenAndShowsThePictureOfItsType) {
  EXPECT_FALSE(emo->IsDisplay());
  EXPECT_FALSE(balloon().activeSelf());
  emo->ShowEmotion(Emo::Type::Sad, 1, Emo::DispTime::Short);
  EXPECT_TRUE(emo->IsDisplay());
  EXPECT_TRUE(balloon().activeSelf());
  EXPECT_EQ(emo->ShownType(), Emo::Type::Sad);
  EXPECT_EQ(emo->emotionSpriteRen->sprite(), spriteOf(Emo::Type::Sad));
}

// How long each kind of showing stays up, in frames of 1/60 s: a normal bounce takes 7 frames of doubling
// steps from 0.3 past 1.4, a slow one 10 past 1.1; bounces are 1 s apart; then the display time.
struct Timing {
  Emo::Type type;
  int bounces;
  Emo::DispTime time;
  Emo::BoundSpeed speed;
  int expectedFrames;
  float minPeak, maxPeak;
};

void PrintTo(const Timing& t, std::ostream* os) {
  *os << Emo::Name(t.type) << " x" << t.bounces << " time " << static_cast<int>(t.time) << " speed "
      << static_cast<int>(t.speed);
}

class BalloonTimingTest : public BalloonTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(BalloonTimingTest, BouncesThenStaysForItsDisplayTimeThenHides) {
  const Timing t = GetParam();
  emo->ShowEmotion(t.type, t.bounces, t.time, t.speed);
  EXPECT_LE(scale(), 0.32f) << "a bounce grows out of 0.3";
  float peak = scale();
  int shownFrames = 0;
  while (emo->IsDisplay() && shownFrames < 2000) {
    frames(1);
    ++shownFrames;
    if (emo->IsDisplay()) peak = std::max(peak, scale());
  }
  EXPECT_NEAR(shownFrames, t.expectedFrames, 3);
  EXPECT_GE(peak, t.minPeak);
  EXPECT_LT(peak, t.maxPeak);
  EXPECT_FALSE(balloon().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BalloonTimingTest,
    ::testing::Values(
        Timing{Emo::Type::Like, 1, Emo::DispTime::Short, Emo::BoundSpeed::Normal, 7 + 60, 1.4f, 1.6f},
        Timing{Emo::Type::Sleep, 1, Emo::DispTime::Mid, Emo::BoundSpeed::Slow, 10 + 120, 1.1f, 1.4f},
        // About 3.5 s of bounces, then 6.6 s.
        Timing{Emo::Type::Angry, 4, Emo::DispTime::Long, Emo::BoundSpeed::Normal, 4 * 7 + 3 * 60 + 396, 1.4f, 1.7f},
        Timing{Emo::Type::Sad, 3, Emo::DispTime::Long, Emo::BoundSpeed::Normal, 3 * 7 + 2 * 60 + 396, 1.4f, 1.7f},
        // No bounce: the balloon stays small for its display time.
        Timing{Emo::Type::Question, 0, Emo::DispTime::Mid, Emo::BoundSpeed::Normal, 120, 0.3f, 0.3001f}));

TEST_F(BalloonTest, EveryBounceSettlesAtExactlyOne) {
  emo->ShowEmotion(Emo::Type::Like, 4, Emo::DispTime::Short);
  frames(8);
  EXPECT_EQ(scale(), 1.0f);
  frames(60);  // the second bounce has started from 1 and popped
  EXPECT_GT(scale(), 1.0f);
  frames(10);
  EXPECT_EQ(scale(), 1.0f);
}

TEST_F(BalloonTest, WithoutBouncesTheBalloonStaysAtItsStartScale) {
  emo->ShowEmotion(Emo::Type::Happy, 0, Emo::DispTime::Short);
  for (int i = 0; i < 55; ++i) {
    frames(1);
    ASSERT_FLOAT_EQ(scale(), 0.3f) << "frame " << i;
  }
}

TEST_F(BalloonTest, ASecondShowingReplacesTheFirstAtOnce) {
  emo->ShowEmotion(Emo::Type::Question, 1, Emo::DispTime::Short);  // would hide after 67 frames
  frames(40);
  ASSERT_EQ(scale(), 1.0f);
  emo->ShowEmotion(Emo::Type::Angry, 1, Emo::DispTime::Long);
  EXPECT_EQ(emo->emotionSpriteRen->sprite(), spriteOf(Emo::Type::Angry));
  EXPECT_LE(scale(), 0.32f) << "restarts from 0.3";
  frames(60);  // past the moment the first one would have hidden
  EXPECT_TRUE(emo->IsDisplay());
  EXPECT_EQ(emo->ShownType(), Emo::Type::Angry);
  frames(7 + 396 - 60 + 3);
  EXPECT_FALSE(emo->IsDisplay()) << "the second one keeps its own display time";
}

// Where the balloon stands and whether it is mirrored, by type and heading: ordinary balloons go to the
// left anchor, mirrored, while the penguin faces the first half of the compass; shy ones are never
// mirrored; the sleep balloon takes the other side and is never mirrored.
struct Side {
  Emo::Type type;
  float heading;
  Emo::DispPos pos;
  bool flipped;
};

void PrintTo(const Side& s, std::ostream* os) { *os << Emo::Name(s.type) << " heading " << s.heading; }

class BalloonSideTest : public BalloonTest, public ::testing::WithParamInterface<Side> {};

TEST_P(BalloonSideTest, FollowsTheBodysHeadingWithinATenthOfASecond) {
  const Side s = GetParam();
  face(s.heading);
  emo->ShowEmotion(s.type, 1, Emo::DispTime::Long);
  EXPECT_TRUE(atAnchor(s.pos)) << "placed at once";
  EXPECT_EQ(emo->IsFlipped(), s.flipped);

  // The penguin turns half round between two checks.
  frames(2);
  face(s.heading + 180.0f);
  frames(6);
  const Emo::DispPos other = s.pos == Emo::DispPos::Right ? Emo::DispPos::Left : Emo::DispPos::Right;
  EXPECT_TRUE(atAnchor(other));
  const bool mirrorable = s.type != Emo::Type::Shy && s.type != Emo::Type::Sleep;
  EXPECT_EQ(emo->IsFlipped(), mirrorable && !s.flipped);

  // It moves with the penguin between checks.
  root->transform().setPosition({-4, 0, 5});
  frames(1);
  EXPECT_LT(glm::length(balloon().transform().position() - anchorPos(other)), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, BalloonSideTest,
                         ::testing::Values(Side{Emo::Type::Like, 90.0f, Emo::DispPos::Left, true},
                                           Side{Emo::Type::Like, 270.0f, Emo::DispPos::Right, false},
                                           Side{Emo::Type::AwareDouble, 10.0f, Emo::DispPos::Left, true},
                                           Side{Emo::Type::Shy, 90.0f, Emo::DispPos::Left, false},
                                           Side{Emo::Type::Shy, 200.0f, Emo::DispPos::Right, false},
                                           Side{Emo::Type::Sleep, 90.0f, Emo::DispPos::Right, false},
                                           Side{Emo::Type::Sleep, 270.0f, Emo::DispPos::Left, false}));

TEST_F(BalloonTest, SetUpAgainStartsWithNoBalloonAndNoLeftoverRoutines) {
  face(90.0f);
  emo->ShowEmotion(Emo::Type::Like, 4, Emo::DispTime::Long);
  frames(20);
  root->setActive(false);  // back to its pool with the balloon up
  frames(1);
  root->setActive(true);
  emo->Init();
  EXPECT_FALSE(emo->IsDisplay());
  EXPECT_FALSE(balloon().activeSelf());
  EXPECT_FALSE(emo->IsFlipped());

  // A later showing runs on its own timing, untouched by the earlier one.
  emo->ShowEmotion(Emo::Type::Happy, 1, Emo::DispTime::Short);
  frames(7 + 60 + 3);
  EXPECT_FALSE(emo->IsDisplay());
}

TEST_F(BalloonTest, WithoutThePictureHolderTheBalloonIsEmptyAndSaysSo) {
  world().destroy(*managers);
  frames(1);
  engine::Log::clear();
  emo->ShowEmotion(Emo::Type::Like, 1, Emo::DispTime::Short);
  EXPECT_EQ(emo->emotionSpriteRen->sprite(), nullptr);
  EXPECT_FALSE(engine::Log::lines().empty());
  frames(7 + 60 + 3);
  EXPECT_FALSE(emo->IsDisplay());
}

TEST(EmotionPictures, EveryTypeHasAPictureInTheAssets) {
  for (int t = 0; t < Emo::TypeCount; ++t) {
    const auto path = HomeScene::PenguinEmotionBase::AssetPath(static_cast<Emo::Type>(t));
    auto doc = engine::ui::SvgDocument::load(path);
    ASSERT_TRUE(doc) << path;
    EXPECT_EQ(doc->size(), engine::Vec2(128, 128)) << path;
  }
}

}  // namespace
