/*
 * Drives the tween engine on scene objects frame by frame and compares transforms, completion
 * counts and running counts with values worked out by hand. A tween is started with a target and
 * options, advances as the fixture runs frames, and can be followed through the handle it returns.
 * The sums rely on 60 frames a second, so frame counts have to change together with the durations.
 * The last test uses the table form, where parameters and the completion message are given by
 * name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
namespace tw = engine::tween;

namespace {

class TweenTest : public waddle::test::WorldFixture {};

TEST_F(TweenTest, PingPongGoesOutAndBackOnePassPerDuration) {
  auto& o = SceneObject::create("o");
  tw::moveTo(o, Vec3(10, 0, 0), {.time = 1.0f, .loop = tw::Loop::PingPong});
  // Frame by frame at 60 per second: out in 1 s, back in the next, out again.
  const std::vector<std::pair<int, float>> samples = {{15, 2.5f}, {30, 5}, {60, 10}, {90, 5}, {120, 0}, {150, 5}, {180, 10}};
  int at = 0;
  for (auto [frame, x] : samples) {
    // The samples hold frame numbers counted from the start, so only the difference is run: from
    // 60 to 90 that is 30 frames.
    frames(frame - at);
    at = frame;
    EXPECT_NEAR(o.transform().localPosition().x, x, 1e-3f) << "after frame " << frame;
  }
  EXPECT_EQ(tw::runningCount(o), 1u);  // a ping-pong never ends by itself
}

TEST_F(TweenTest, DelayThenEasedMoveEndsExactlyWithOneCompletion) {
  auto& o = SceneObject::create("o");
  // A start away from zero tells a move by 20, which ends at 25, from a move to 20.
  o.transform().setLocalPosition({0, 5, 0});
  int done = 0;
  tw::moveBy(o, Vec3(0, 20, 0), {.time = 0.5f, .delay = 0.25f, .ease = tw::Ease::EaseOutCubic, .onComplete = [&] { ++done; }});
  frames(15);  // the delay
  EXPECT_FLOAT_EQ(o.transform().localPosition().y, 5);
  // 1 - (1 - 0.5)^3 = 0.875, so y is 5 + 17.5 = 22.5.
  frames(15);  // half way in time: ease-out cubic is at 7/8
  EXPECT_NEAR(o.transform().localPosition().y, 5 + 20 * 0.875f, 1e-3f);
  // 45 frames in all are 0.75 s, the delay of 0.25 s plus the move of 0.5 s.
  frames(15);
  EXPECT_FLOAT_EQ(o.transform().localPosition().y, 25);
  EXPECT_EQ(done, 1);
  frames(10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tw::runningCount(o), 0u);
}

TEST_F(TweenTest, EasingCurvesHitTheirKnownPoints) {
  struct Case {
    tw::Ease ease;
    float half;
  };
  // The sine curves at one half are about 0.293 going in and 0.707 going out. Their ends must be 0
  // and 1, or a tween would jump at its start or miss its target.
  for (auto [ease, half] : {Case{tw::Ease::Linear, 0.5f}, Case{tw::Ease::EaseInSine, 1 - std::cos(0.25f * 3.14159265f)},
                            Case{tw::Ease::EaseOutSine, std::sin(0.25f * 3.14159265f)}, Case{tw::Ease::EaseInCubic, 0.125f},
                            Case{tw::Ease::EaseOutCubic, 0.875f}}) {
    EXPECT_FLOAT_EQ(tw::ease(ease, 0), 0);
    EXPECT_FLOAT_EQ(tw::ease(ease, 1), 1);
    EXPECT_NEAR(tw::ease(ease, 0.5f), half, 1e-5f);
  }
}

TEST_F(TweenTest, LoopRestartsFromTheStart) {
  auto& o = SceneObject::create("o");
  tw::scaleTo(o, Vec3(2, 2, 1), {.time = 1.0f, .loop = tw::Loop::Loop});
  frames(30);
  EXPECT_NEAR(o.transform().localScale().x, 1.5f, 1e-3f);
  frames(45);  // 1.25 s: a quarter into the second pass
  EXPECT_NEAR(o.transform().localScale().x, 1.25f, 1e-3f);
}

TEST_F(TweenTest, PunchSwingsAndComesBackToRest) {
  auto& o = SceneObject::create("o");
  tw::punchRotation(o, Vec3(0, 0, 22), {.time = 1.3f});
  float peak = 0;
  // 78 frames are the full 1.3 s.
  for (int i = 0; i < 78; ++i) {
    frames(1);
    float z = o.transform().localEulerAngles().z;
    // Angles can be read back as 0 to 360, so a swing to -10 shows up as 350 and has to be brought
    // back before its size is taken.
    if (z > 180) z -= 360;
    peak = std::max(peak, std::abs(z));
  }
  EXPECT_GT(peak, 8.0f);
  EXPECT_LE(peak, 22.0f);
  EXPECT_NEAR(o.transform().localEulerAngles().z, 0, 1e-3f);
  EXPECT_EQ(tw::runningCount(o), 0u);

  auto& s = SceneObject::create("s");
  tw::punchScale(s, Vec3(0.5f, 0.5f, 0), {.time = 0.5f});
  // Five frames are well inside the 30 that the punch lasts; with the next 30 it is over.
  frames(5);
  EXPECT_NE(s.transform().localScale().x, 1.0f);
  frames(30);
  EXPECT_FLOAT_EQ(s.transform().localScale().x, 1.0f);
}

TEST_F(TweenTest, NewTweenTakesOverItsChannelAndStoppedOnesNeverComplete) {
  auto& o = SceneObject::create("o");
  int first = 0, second = 0;
  tw::moveTo(o, Vec3(10, 0, 0), {.time = 1, .onComplete = [&] { ++first; }});
  auto spin = tw::rotateTo(o, Vec3(0, 0, 90), {.time = 1});
  frames(30);
  // Gives y alone, yet it replaces the whole position tween: x stops at 5, half of the first move,
  // instead of running on to 10.
  tw::moveTo(o, tw::Axes(std::nullopt, 10.0f, std::nullopt), {.time = 0.5f, .onComplete = [&] { ++second; }});
  frames(30);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_NEAR(o.transform().localPosition().y, 10, 1e-3f);
  EXPECT_NEAR(o.transform().localPosition().x, 5, 1e-3f);  // where the first left it
  EXPECT_NEAR(o.transform().localEulerAngles().z, 90, 1e-2f);  // rotation ran on untouched
  // The rotation has had its 60 frames by now, so its handle reports the end.
  EXPECT_FALSE(spin.running());

  auto h = tw::moveTo(o, Vec3(0, 0, 0), {.time = 1, .onComplete = [&] { ++first; }});
  frames(10);
  h.stop();
  // 90 frames since the start, beyond the 60 the move would have needed. A completion surviving
  // the stop would show in first.
  frames(80);
  EXPECT_EQ(first, 0);
  h.stop();  // stopping twice is fine
}

TEST_F(TweenTest, HiddenObjectWaitsAndDestroyedObjectEndsQuietly) {
  auto& o = SceneObject::create("o");
  int done = 0;
  tw::moveTo(o, Vec3(6, 0, 0), {.time = 1, .onComplete = [&] { ++done; }});
  frames(30);
  o.setActive(false);
  // Long enough to finish the move if its time ran on while hidden. It stays at 3, half of 6, and
  // needs the remaining 30 frames after being shown again.
  frames(60);
  EXPECT_NEAR(o.transform().localPosition().x, 3, 1e-3f);
  o.setActive(true);
  frames(30);
  EXPECT_EQ(done, 1);

  auto& p = SceneObject::create("p");
  auto h = tw::moveTo(p, Vec3(6, 0, 0), {.time = 1, .onComplete = [&] { ++done; }});
  frames(5);
  p.destroy();
  frames(100);
  EXPECT_EQ(done, 1);
  // The handle outlives its object and can still be asked. The count of 1 comes from the first
  // object.
  EXPECT_FALSE(h.running());
}

class Receiver : public Component, public tw::MessageReceiver {
 public:
  std::vector<int> got;
  // The return value tells the sender whether the message was taken. The parameter must hold an
  // int, since std::get throws for another type.
  bool receiveMessage(const std::string& method, const tw::Value& p) override {
    if (method != "onFinishedTween") return false;
    got.push_back(std::get<int>(p));
    return true;
  }
};

TEST_F(TweenTest, TableTweensSendTheirCompletionByName) {
  auto& box = SceneObject::create("box");
  auto& owner = SceneObject::create("owner");
  auto& r = owner.addComponent<Receiver>();
  // The completion goes to the owner and not to the box being scaled, because oncompletetarget
  // names it.
  tw::table::scaleTo(box, {{"x", 0.6f}, {"y", 0.6f}, {"time", 0.1f}, {"easetype", std::string("easeOutSine")},
                           {"oncomplete", std::string("onFinishedTween")}, {"oncompletetarget", Ref<SceneObject>(&owner)},
                           {"oncompleteparams", 1}});
  frames(6);
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 0.6f);
  EXPECT_FLOAT_EQ(box.transform().localScale().z, 1.0f);  // an axis not given keeps its value
  EXPECT_EQ(r.got, std::vector<int>{1});

  // A method nobody takes is reported, not fatal; a wrong type is ignored with a warning.
  Log::clear();
  // With its time ignored, the move still has to reach 20 within 61 frames, just over a second. No
  // target is given, so the message is looked for on the box itself.
  tw::table::moveBy(box, {{"y", 20}, {"time", std::string("fast")}, {"oncomplete", std::string("nobody")}});
  frames(61);
  EXPECT_TRUE(Log::contains("tween parameter \"time\" has the wrong type; ignored"));
  EXPECT_TRUE(Log::contains("no component of \"box\" takes the message \"nobody\""));
  EXPECT_FLOAT_EQ(box.transform().localPosition().y, 20);
}

}  // namespace
