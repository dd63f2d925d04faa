/*
 * Plays lists of table-style tweens on one object through SerialPlay and checks their timing frame
 * by frame. The first step starts at once, and a KurvoExtention component on the object counts the
 * steps still waiting in waitCount. That component goes when the last step starts, not when it
 * ends. The frame counts assume 60 frames a second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/utility/KurvoExtention.h"
#include "framework/utility/KurvoParam.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using CommonMorvel::KurvoExtention;
using KurvoParam::Itw;
namespace tw = engine::tween;

namespace {

class KurvoExtentionTest : public waddle::test::WorldFixture {};

// The present box's opening jump: up 20 in 0.6 s, down 20 in 0.3 s, a 0.1 s pause, then a completion.
TEST_F(KurvoExtentionTest, ThreeChainedTweensPlayInTurnAndTheChainingComponentGoes) {
  auto& box = SceneObject::create("box");
  int finished = 0;
  std::function<void()> onDone = [&] { ++finished; };
  KurvoExtention::SerialPlay(
      box, {{tw::table::moveBy, {{Itw::y, 20.0f}, {Itw::time, 0.6f}, {Itw::easetype, tw::Ease::EaseOutCubic}}},
            {tw::table::moveBy, {{Itw::y, -20.0f}, {Itw::time, 0.3f}, {Itw::easetype, tw::Ease::EaseInCubic}}},
            {tw::table::moveBy, {{Itw::y, 0.0f}, {Itw::time, 0.1f}, {Itw::oncomplete, onDone}}}});
  ASSERT_NE(box.getComponent<KurvoExtention>(), nullptr);
  // Three steps less the one already started.
  EXPECT_EQ(box.getComponent<KurvoExtention>()->waitCount, 2);

  frames(36);  // the first step ends
  EXPECT_NEAR(box.transform().localPosition().y, 20, 1e-3f);
  ASSERT_NE(box.getComponent<KurvoExtention>(), nullptr);
  EXPECT_EQ(box.getComponent<KurvoExtention>()->waitCount, 1);
  frames(1 + 18);  // the second step starts on the next frame and takes 0.3 s
  EXPECT_NEAR(box.transform().localPosition().y, 0, 1e-3f);
  EXPECT_EQ(finished, 0);
  // The third step starts on the first of these frames, which leaves nothing for the component to
  // wait for.
  frames(2);
  EXPECT_EQ(box.getComponent<KurvoExtention>(), nullptr);  // gone once the last chained step started
  // The pause of 0.1 s is six frames, so ten are enough for its completion.
  frames(10);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(tw::runningCount(box), 0u);
  // Shows that the completion does not come a second time.
  frames(30);
  EXPECT_EQ(finished, 1);
}

TEST_F(KurvoExtentionTest, ASingleStepNeedsNoChainingComponent) {
  auto& box = SceneObject::create("box");
  KurvoExtention::SerialPlay(box, {{tw::table::scaleTo, {{Itw::x, 0.6f}, {Itw::y, 0.6f}, {Itw::time, 0.1f}}}});
  EXPECT_EQ(box.getComponent<KurvoExtention>(), nullptr);
  // 0.1 s is six frames; the seventh is a margin.
  frames(7);
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 0.6f);
}

TEST_F(KurvoExtentionTest, ChainOnADestroyedObjectStopsWithoutHarm) {
  auto& box = SceneObject::create("box");
  KurvoExtention::SerialPlay(box, {{tw::table::moveBy, {{Itw::x, 5.0f}, {Itw::time, 0.1f}}},
                                   {tw::table::moveBy, {{Itw::x, 5.0f}, {Itw::time, 0.1f}}}});
  // Two frames in, the first six-frame step is still running and the second is waiting, so the box
  // goes with both unfinished. The 30 frames after that would cover the whole chain.
  frames(2);
  box.destroy();
  frames(30);
  SUCCEED();
}

}  // namespace
