// The touch layer on the engine's own input path: the queue the window and automation feed, and the
// interface's event system deciding what began on a button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/touch/ClickDetector.h"
#include "framework/touch/MultiPlatformTouchUtils.h"
#include "framework/touch/TouchAutomation.h"
#include "framework/touch/TouchManager.h"
#include "tests/ui/UiFixture.h"

namespace {

using CommonMorvel::TouchAutomation;
using engine::Vec2;
using engine::Vec3;

// Keeps the discrete events in the order they arrive, so a test can compare the whole sequence at
// once. Moves are only counted, because their number depends on how many frames a gesture lasts
// and would clutter that sequence.
class Recorder : public CommonMorvel::TouchManager {
 public:
  std::vector<std::string> events;
  int moves = 0;

 protected:
  void OnOneTouchBegan(const Vec3&) override { events.push_back("Began"); }
  void OnOneTouchMoved(const Vec3&) override { ++moves; }
  void OnOneTouchEnded(const Vec3&) override { events.push_back("Ended"); }
  void OnDoubleTap(const Vec3&) override { events.push_back("DoubleTap"); }
  void OnLongTouchBegin(const Vec3&) override { events.push_back("LongTouch"); }
};

class EngineInputTest : public waddle::test::UiFixture {
 protected:
  // Reset works on static state shared by all tests in the process, so it runs before the recorder
  // exists and can receive anything.
  void SetUp() override {
    UiFixture::SetUp();
    CommonMorvel::MultiPlatformTouchUtils::Reset();
    recorder = &engine::SceneObject::create("Touch").addComponent<Recorder>();
  }
  // Play hands back the number of frames the gesture needs, and those frames are run at once, so
  // the gesture is over when this returns.
  void play(TouchAutomation::Gesture g) { frames(TouchAutomation::Play(std::move(g))); }
  Recorder* recorder = nullptr;
};

// DoubleTap arrives between the second Began and its Ended: it is reported while the second tap is
// still in progress, not after the finger lifts.
TEST_F(EngineInputTest, GesturesThroughTheInputQueue) {
  play(TouchAutomation::DoubleTap({300, 300}));
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"Began", "Ended", "Began", "DoubleTap", "Ended"}));
  frames(30);
  recorder->events.clear();
  play(TouchAutomation::LongTouch({300, 300}, 1.0));
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"Began", "LongTouch", "Ended"}));
  frames(30);
  recorder->events.clear();
  // A drag of 120 pixels in 0.5 s moves 4 pixels a frame: no long touch however long it lasts.
  std::vector<Vec2> deltas;
  // Subscribed only now, so the sum below holds nothing from the two gestures before.
  recorder->SubscribeDeltaPos([&](Vec2 d) { deltas.push_back(d); });
  play(TouchAutomation::Drag({100, 100}, {220, 100}, 0.5));
  // Zero seconds still gives a press, one frame and a release. It starts where and when the drag
  // ended, yet must neither pair with it as a double tap nor add to the summed movement.
  play(TouchAutomation::LongTouch({220, 100}, 0));
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"Began", "Ended", "Began", "Ended"}));
  float dx = 0;
  for (Vec2 d : deltas) dx += d.x;
  // 30 frames of 4 pixels make 120, the full way from x 100 to 220, so no part of the slide is
  // lost or counted twice.
  EXPECT_FLOAT_EQ(dx, 120);
  EXPECT_EQ(TouchAutomation::Pending(), 0u);
}

TEST_F(EngineInputTest, APressThatBeginsOnAButtonOrAClickDetectorNeverReachesTheField) {
  auto& c = canvas("Canvas", 0);
  auto& buttonObject = element("Button", c, {0.5f, 0.5f}, {0, 0}, {200, 100});
  buttonObject.addComponent<engine::ui::Image>();
  int clicks = 0;
  buttonObject.addComponent<engine::ui::Button>().onClick.add([&] { ++clicks; });
  auto& detector = element("Detector", c, {0.5f, 0.0f}, {0, 100}, {750, 200});
  detector.addComponent<CommonMorvel::ClickDetector>();

  // Both kinds of interface element go through the same steps; the field must hear nothing from a
  // touch that began on either, even after it has left the element.
  for (auto* start : {&buttonObject, &detector}) {
    SCOPED_TRACE(start->name());
    recorder->events.clear();
    recorder->moves = 0;
    int deltaCalls = 0;
    int id = recorder->SubscribeDeltaPos([&](Vec2) { ++deltaCalls; });
    Vec2 from = centre(*start);
    // Slides off onto the field and rests there long enough for a long touch.
    auto slide = TouchAutomation::Drag(from, {375, 1200}, 0.3);
    // Drag ends with a release. It is taken off so that the finger can rest on the field first,
    // and added again after the 60 still frames.
    slide.removeLast();
    slide.add({TouchAutomation::Step::Kind::Nothing, {375, 1200}}, 60);
    slide.add({TouchAutomation::Step::Kind::Release, {375, 1200}});
    play(slide);
    // An injected press waits in the queue until a frame runs. The checks that follow therefore
    // still speak of the slide alone, and Began shows up only after frames(1).
    input().injectPointer(engine::Input::PointerAction::Press, {375, 1200});
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_EQ(recorder->moves, 0);
    EXPECT_EQ(deltaCalls, 0);
    // The callback refers to deltaCalls, which lives for one round of the loop, so it must be
    // removed before the round ends.
    recorder->UnsubscribeDeltaPos(id);
    // The next touch on the field counts.
    frames(1);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Began"}));
    input().injectPointer(engine::Input::PointerAction::Release, {375, 1200});
    frames(30);
  }
  // The slide that began on the button and was released on the field gave no click, so this tap
  // brings the count to exactly 1.
  play(TouchAutomation::Tap(centre(buttonObject)));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EngineInputTest, ScriptCommandsWaitUntilTheGameHasSeenTheGesture) {
  // Turns a penguin's id into a screen position, or into the message the script fails with.
  TouchAutomation::Register([](int id) -> std::variant<Vec2, std::string> {
    if (id == 7) return Vec2(400, 500);
    return std::string("no penguin " + std::to_string(id) + " on the field");
  });
  auto parsed = engine::ScriptRunner::parse(
      "double-tap 300 300\n"
      "long-touch 300 300 1\n"
      "drag 10 10 100 10 0.25\n"
      "tap-penguin 7\n"
      "double-tap-penguin 7\n",
      "touch.txt");
  // It has to be an ASSERT: after a parse error the variant holds a string, and the std::get below
  // would throw.
  ASSERT_TRUE(std::holds_alternative<engine::ScriptRunner>(parsed)) << std::get<std::string>(parsed);
  auto& script = std::get<engine::ScriptRunner>(parsed);
  // The guard ends the loop after 1000 frames if the script never finishes. The gestures need far
  // fewer: the long touch takes 62 frames and the drag 17.
  for (int guard = 0; guard < 1000 && !script.done(); ++guard) {
    // Each round pumps the script, runs one frame and then reports it with frameDone, so a
    // command's gesture is played by the frames that follow its pump.
    auto status = script.pump(world().time().time);
    ASSERT_NE(status, engine::ScriptRunner::Status::Failed) << script.failure();
    frames(1);
    script.frameDone();
  }
  // A double tap uses up both of its taps: the very last tap follows one closely, yet gives only
  // Began and Ended.
  EXPECT_EQ(recorder->events,
            (std::vector<std::string>{"Began", "Ended", "Began", "DoubleTap", "Ended",  // double-tap
                                      "Began", "LongTouch", "Ended",                   // long-touch
                                      "Began", "Ended",                                // drag
                                      // tap-penguin, then double-tap-penguin at once: its first tap
                                      // makes a double tap with the single one before it
                                      "Began", "Ended", "Began", "DoubleTap", "Ended", "Began", "Ended"}));
}

TEST_F(EngineInputTest, BadTouchCommandsStopTheScriptNamingTheLine) {
  TouchAutomation::Register([](int) -> std::variant<Vec2, std::string> { return std::string("no penguin 3 on the field"); });
  // In turn: a missing coordinate, a word for a number, a negative duration, a missing duration, a
  // negative id, a word for an id, and a number too large for a double.
  for (const char* bad : {"tap 10\n", "tap 10 x\n", "long-touch 1 2 -1\n", "drag 1 2 3 4\n", "tap-penguin -1\n",
                          "double-tap-penguin pen\n", "tap 1e999 2\n"}) {
    SCOPED_TRACE(bad);
    auto parsed = engine::ScriptRunner::parse(std::string("tap 1 1\n") + bad, "bad.txt");
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_NE(std::get<std::string>(parsed).find("bad.txt:2"), std::string::npos) << std::get<std::string>(parsed);
  }
  // This one parses, since 3 is a well-formed id. Whether such a penguin exists is asked only when
  // the command runs, so the failure comes from pump.
  auto parsed = engine::ScriptRunner::parse("tap-penguin 3\n", "missing.txt");
  auto& script = std::get<engine::ScriptRunner>(parsed);
  EXPECT_EQ(script.pump(0), engine::ScriptRunner::Status::Failed);
  EXPECT_EQ(script.failure(), "missing.txt:1: tap-penguin: no penguin 3 on the field");
}

}  // namespace
