// The automation's gestures: their lengths, and the steps handed out frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/app/Script.h"
#include "framework/touch/TouchAutomation.h"

using CommonMorvel::TouchAutomation;
using Kind = TouchAutomation::Step::Kind;
using engine::Vec2;

namespace {

// Takes its own copy of the gesture, because takeFirst removes each step it returns; the caller's
// gesture keeps its frames.
std::vector<TouchAutomation::Step> everyStep(TouchAutomation::Gesture g) {
  std::vector<TouchAutomation::Step> steps;
  while (!g.empty()) steps.push_back(g.takeFirst());
  return steps;
}

// The time between press and release is seconds times 60, held between 1 frame and a day; press
// and release add 2. So 0.5 s gives 32 frames and -3 s gives 3, while infinity and NaN count as a
// full day.
TEST(Gesture, LastsItsSecondsUpToADayAndAtLeastAFrame) {
  constexpr std::int64_t day = static_cast<std::int64_t>(engine::kLongestScriptSeconds) * 60;
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double seconds;
    std::int64_t frames;  // between the press and the release
  };
  for (const Case& c : {Case{0, 1}, Case{0.5, 30}, Case{1, 60}, Case{86400, day}, Case{2e7, day}, Case{4e7, day},
                        Case{1e300, day}, Case{inf, day}, Case{std::nan(""), day}, Case{-3, 1}}) {
    SCOPED_TRACE(c.seconds);
    // A day-long gesture is a handful of runs, not five million steps.
    EXPECT_EQ(TouchAutomation::LongTouch({10, 10}, c.seconds).frames(), c.frames + 2);
    EXPECT_EQ(TouchAutomation::Drag({10, 10}, {20, 10}, c.seconds).frames(), c.frames + 2);
  }
}

TEST(Gesture, StepsAreWorkedOutAsTheyAreTaken) {
  // Four frames for (40, 20) make moves of (10, 5) each.
  auto g = TouchAutomation::Drag({0, 0}, {40, 20}, 4 / 60.0);
  g.removeLast();
  // A single run of two still frames, which must count and come out as two separate steps.
  g.add({Kind::Nothing, {40, 20}}, 2);
  g.add({Kind::Release, {40, 20}});
  struct Expected {
    Kind kind;
    float x, y;
  };
  const std::vector<Expected> expected = {{Kind::Press, 0, 0},    {Kind::Move, 10, 5},    {Kind::Move, 20, 10},
                                          {Kind::Move, 30, 15},   {Kind::Move, 40, 20},   {Kind::Nothing, 40, 20},
                                          {Kind::Nothing, 40, 20}, {Kind::Release, 40, 20}};
  EXPECT_EQ(g.frames(), static_cast<std::int64_t>(expected.size()));
  auto steps = everyStep(g);
  ASSERT_EQ(steps.size(), expected.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i].kind, expected[i].kind);
    EXPECT_FLOAT_EQ(steps[i].position.x, expected[i].x);
    EXPECT_FLOAT_EQ(steps[i].position.y, expected[i].y);
  }
  // Dropping the last frame of a slide keeps the others where they were.
  auto cut = TouchAutomation::Drag({0, 0}, {40, 20}, 4 / 60.0);
  // The first call drops the release, the second the move to x 40. The press and the moves to 10,
  // 20 and 30 remain, still 10 apart and not respaced.
  cut.removeLast();
  cut.removeLast();
  auto cutSteps = everyStep(cut);
  ASSERT_EQ(cutSteps.size(), 4u);
  EXPECT_FLOAT_EQ(cutSteps.back().position.x, 30);
  // Taking from an empty gesture is allowed and yields a step that does nothing.
  EXPECT_EQ(TouchAutomation::Gesture().takeFirst().kind, Kind::Nothing);
}

}  // namespace
