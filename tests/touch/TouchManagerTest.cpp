#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/touch/TouchManager.h"
#include "tests/support/WorldFixture.h"
#include "tests/touch/FakeFinger.h"

namespace {

using CommonMorvel::TouchManager;
using engine::Vec2;
using engine::Vec3;

struct Event {
  std::string name;
  std::int64_t frame;
  Vec3 pos;
};

class RecordingTouch : public TouchManager {
 public:
  std::vector<Event> events;
  std::vector<std::string> names(const std::string& only = "") const {
    std::vector<std::string> out;
    for (auto& e : events)
      if (only.empty() || e.name == only) out.push_back(e.name);
    return out;
  }
  std::vector<std::string> gestures() const {  // all but Moved/Stayed, which come every held frame
    std::vector<std::string> out;
    for (auto& e : events)
      if (e.name != "Moved" && e.name != "Stayed") out.push_back(e.name);
    return out;
  }
  std::vector<std::int64_t> framesOf(const std::string& name) const {
    std::vector<std::int64_t> out;
    for (auto& e : events)
      if (e.name == name) out.push_back(e.frame);
    return out;
  }

 protected:
  void record(const char* name, const Vec3& p) { events.push_back({name, object().world().time().frameCount, p}); }
  void OnOneTouchBegan(const Vec3& p) override { record("Began", p); }
  void OnOneTouchMoved(const Vec3& p) override { record("Moved", p); }
  void OnOneTouchStayed(const Vec3& p) override { record("Stayed", p); }
  void OnOneTouchEnded(const Vec3& p) override { record("Ended", p); }
  void OnOneTouchCanceled(const Vec3& p) override { record("Canceled", p); }
  void OnDoubleTap(const Vec3& p) override { record("DoubleTap", p); }
  void OnLongTouchBegin(const Vec3& p) override { record("LongTouch", p); }
};

class TouchManagerTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    finger.reset();
    WorldFixture::SetUp();
    finger = std::make_unique<waddle::test::FakeFinger>(fingerIsTouch);
    touch = &engine::SceneObject::create("Touch").addComponent<RecordingTouch>();
  }
  void TearDown() override {
    finger.reset();
    WorldFixture::TearDown();
  }
  // Runs until every queued pointer frame has been seen.
  void play() { frames(static_cast<int>(finger->queued())); }

  bool fingerIsTouch = false;
  std::unique_ptr<waddle::test::FakeFinger> finger;
  RecordingTouch* touch = nullptr;
};

// Taps whose touch-downs are `gaps` frames apart.
void taps(waddle::test::FakeFinger& f, const std::vector<int>& gaps) {
  f.tap({100, 100});
  for (int gap : gaps) {
    f.idle(gap - 2);
    f.tap({100, 100});
  }
}

TEST_F(TouchManagerTest, DoubleTapNeedsASecondTouchDownWithinThreeTenths) {
  struct Case {
    const char* what;
    std::vector<int> gaps;  // frames between touch-downs
    std::vector<std::string> gestures;
  };
  const std::vector<Case> cases = {
      {"0.25 s apart", {15}, {"Began", "Ended", "Began", "DoubleTap", "Ended"}},
      {"0.35 s apart", {21}, {"Began", "Ended", "Began", "Ended"}},
      // The second tap of a slow pair opened a window of its own.
      {"0.35 s then 0.2 s", {21, 12}, {"Began", "Ended", "Began", "Ended", "Began", "DoubleTap", "Ended"}},
      // Three quick taps: one double tap, and the third opens a new window that a fourth closes.
      {"three quick taps", {6, 6}, {"Began", "Ended", "Began", "DoubleTap", "Ended", "Began", "Ended"}},
      {"four quick taps", {6, 6, 6},
       {"Began", "Ended", "Began", "DoubleTap", "Ended", "Began", "Ended", "Began", "DoubleTap", "Ended"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    taps(*finger, c.gaps);
    play();
    EXPECT_EQ(touch->gestures(), c.gestures);
    TearDown();
  }
}

TEST_F(TouchManagerTest, AStillFingerGivesOneLongTouchAfterMoreThan078Seconds) {
  for (bool isTouch : {false, true}) {
    SCOPED_TRACE(isTouch ? "finger" : "mouse");
    fingerIsTouch = isTouch;
    SetUp();
    finger->press({50, 60});
    for (int i = 0; i < 120; ++i) finger->hold({50, 60});
    finger->release({50, 60});
    play();
    ASSERT_EQ(touch->framesOf("LongTouch").size(), 1u);
    // The press frame counts no time; 47 frames of 1/60 s are the first to pass 0.78 s.
    EXPECT_EQ(touch->framesOf("LongTouch")[0] - touch->framesOf("Began")[0], 47);
    EXPECT_EQ(touch->events[1].name, isTouch ? "Stayed" : "Moved");
    TearDown();
  }
}

TEST_F(TouchManagerTest, LongTouchCheckAndThePermittedMovement) {
  struct Case {
    const char* what;
    float step;       // pixels moved in each of the first frames
    int movingFrames;
    int longTouchAfter;  // frames after the press, -1 for none
  };
  const std::vector<Case> cases = {
      {"one 4-pixel frame", 4, 1, -1},
      {"2 pixels a frame counts", 2, 30, 47},
      // Exactly 3 pixels neither ends the check nor adds time: the still frames after them count alone.
      {"exactly 3 pixels", 3, 30, 30 + 47},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Vec2 p{200, 300};
    finger->press(p);
    for (int i = 0; i < c.movingFrames; ++i) {
      p.x += c.step;
      finger->hold(p);
    }
    for (int i = 0; i < 90; ++i) finger->hold(p);
    finger->release(p);
    play();
    auto longs = touch->framesOf("LongTouch");
    if (c.longTouchAfter < 0) {
      EXPECT_TRUE(longs.empty());
    } else {
      ASSERT_EQ(longs.size(), 1u);
      EXPECT_EQ(longs[0] - touch->framesOf("Began")[0], c.longTouchAfter);
    }
    TearDown();
  }
}

TEST_F(TouchManagerTest, MouseGivesMovedEveryHeldFrameWithTheMovement) {
  std::vector<Vec2> deltas;
  int id = touch->SubscribeDeltaPos([&](Vec2 d) { deltas.push_back(d); });
  finger->press({10, 10});
  finger->hold({10, 10});
  finger->hold({14, 7});
  finger->hold({14, 7});
  finger->release({20, 20});
  finger->idle(20);
  finger->press({30, 30});
  play();
  EXPECT_EQ(touch->names(), (std::vector<std::string>{"Began", "Moved", "Moved", "Moved", "Ended", "Began"}));
  EXPECT_EQ(deltas, (std::vector<Vec2>{{0, 0}, {4, -3}, {0, 0}}));
  EXPECT_EQ(touch->events[4].pos, Vec3(20, 20, 0));
  // A new touch starts from nothing moved.
  EXPECT_EQ(touch->TouchMoveDeltaPos(), Vec3(0, 0, 0));
  touch->UnsubscribeDeltaPos(id);
  finger->hold({40, 30});
  play();
  EXPECT_EQ(deltas.size(), 3u);
  EXPECT_EQ(touch->TouchMoveDeltaPos(), Vec3(10, 0, 0));
}

TEST_F(TouchManagerTest, ATouchThatBeginsOnTheInterfaceIsIgnoredUntilLifted) {
  int deltaCalls = 0;
  touch->SubscribeDeltaPos([&](Vec2) { ++deltaCalls; });
  finger->overInterface = true;
  finger->press({10, 10});
  play();
  // The finger slides off the button onto the field and stays there.
  finger->overInterface = false;
  for (int i = 0; i < 10; ++i) finger->hold({10, 10 + 10.0f * static_cast<float>(i)});
  for (int i = 0; i < 60; ++i) finger->hold({10, 100});
  finger->release({10, 100});
  play();
  EXPECT_TRUE(touch->events.empty());
  EXPECT_EQ(deltaCalls, 0);
  // The next touch, on the field, counts; it is not the second tap of a double tap.
  finger->tap({10, 100});
  play();
  EXPECT_EQ(touch->names(), (std::vector<std::string>{"Began", "Ended"}));
}

TEST_F(TouchManagerTest, WithoutAnEventSystemTheErrorIsLoggedAndTheTouchCounts) {
  finger->hasEventSystem = false;
  finger->tap({1, 2});
  play();
  EXPECT_TRUE(engine::Log::contains("EventSystem がありません"));
  EXPECT_EQ(touch->names(), (std::vector<std::string>{"Began", "Ended"}));
}

}  // namespace
