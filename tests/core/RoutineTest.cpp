/*
 * Checks coroutines that components run across frames: when each kind of wait resumes, how
 * routines wait for one another, and what ends them. Small coroutines count or log their progress,
 * while the tests start them on a host, step frames and compare the trace. A routine runs up to
 * its first wait inside the start call, so most counts begin at 1 before any frame. The coroutines
 * write through references and pointers to a test's locals, so frames may be stepped only while
 * those locals live.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Routines are started through a component, which becomes their owner; this one adds nothing else.
class Host : public Component {};

class RoutineTest : public waddle::test::WorldFixture {
 protected:
  // Each call makes a new object, so a test that needs one owner for several routines must keep
  // the reference.
  Host& host(const std::string& name = "host") { return SceneObject::create(name).addComponent<Host>(); }
};

// Counts before it waits, so n is 1 plus the number of resumes. It never ends by itself; only a
// stop or the loss of its owner ends it.
Routine countFrames(int& n) {
  while (true) {
    ++n;
    co_await nextFrame();
  }
}

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
  int n = 0;
  auto h = host().startRoutine(countFrames(n));
  EXPECT_EQ(n, 1);
  frames(3);
  EXPECT_EQ(n, 4);
  EXPECT_TRUE(h.running());
}

Routine waitSeconds(double s, std::vector<std::int64_t>& woke) {
  co_await seconds(s);
  woke.push_back(World::current().time().frameCount);
}

TEST_F(RoutineTest, SecondsResumeOnTheFirstFrameAtOrAfterTheMoment) {
  struct Case {
    double wait;
    std::int64_t frame;
  };
  // At 60 frames a second, 0.1 s is exactly 6 frames, while 0.11 s is 6.6 and so waits for frame
  // 7. A wait of 0 still gives up the current step and resumes on frame 1.
  for (Case c : {Case{0, 1}, Case{1.0 / 60, 1}, Case{0.1, 6}, Case{0.11, 7}, Case{1.0, 60}}) {
    // A new world restarts the frame count, so each expected frame is counted from zero. The host
    // must be made after this.
    World::reset();
    std::vector<std::int64_t> woke;
    host().startRoutine(waitSeconds(c.wait, woke));
    frames(70);
    ASSERT_EQ(woke.size(), 1u) << c.wait;
    EXPECT_EQ(woke[0], c.frame) << c.wait;
  }
}

Routine step(std::vector<std::string>& log, const std::string& what) {
  log.push_back(what + ".begin");
  co_await nextFrame();
  log.push_back(what + ".end");
}

Routine parent(std::vector<std::string>& log) {
  log.push_back("parent.begin");
  // Awaiting a Routine starts it here; the parent goes on in the same frame in which the child
  // ends, without losing one.
  co_await step(log, "child");
  log.push_back("parent.after");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
  std::vector<std::string> log;
  host().startRoutine(parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent.begin", "child.begin"}));
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"parent.begin", "child.begin", "child.end", "parent.after"}));
}

Routine immediate(int& n) {
  ++n;
  co_return;
}
Routine parentOfImmediate(int& n) {
  // Neither child waits, so n goes 1, 2, 3 inside startRoutine, before any frame.
  co_await immediate(n);
  co_await immediate(n);
  ++n;
}

TEST_F(RoutineTest, AwaitingARoutineThatEndsAtOnceDoesNotWait) {
  int n = 0;
  host().startRoutine(parentOfImmediate(n));
  EXPECT_EQ(n, 3);
}

// Takes the handle of a routine that is already running, so it waits for that one's end rather
// than starting another.
Routine waitFor(RoutineHandle other, bool& resumed) {
  co_await other;
  resumed = true;
}

TEST_F(RoutineTest, StoppingAHandleEndsItAndWakesWhoWaitsForIt) {
  int n = 0;
  bool resumed = false;
  auto& h = host();
  auto counting = h.startRoutine(countFrames(n));
  h.startRoutine(waitFor(counting, resumed));
  frames(2);
  // The waiter is resumed inside stop() itself; no frame passes before the checks. The counter
  // stays at 3: one at the start and two frames.
  counting.stop();
  EXPECT_FALSE(counting.running());
  EXPECT_TRUE(resumed);
  frames(2);
  EXPECT_EQ(n, 3);
  counting.stop();  // no-op
}

TEST_F(RoutineTest, HidingOrDestroyingTheOwnerStopsItsRoutines) {
  int a = 0, b = 0;
  auto& ha = host("a");
  auto& parentObj = SceneObject::create("parent");
  auto& child = SceneObject::create("child", &parentObj.transform());
  auto& hb = child.addComponent<Host>();
  auto ra = ha.startRoutine(countFrames(a));
  auto rb = hb.startRoutine(countFrames(b));
  // Hiding ends the routine for good: when the parent is shown again below, b stays at 1.
  parentObj.setActive(false);  // hides the child too
  EXPECT_FALSE(rb.running());
  ha.object().destroy();
  frames(1);
  EXPECT_FALSE(ra.running());
  parentObj.setActive(true);
  frames(2);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(hb.startRoutine(countFrames(b)).running() && b == 1);
}

TEST_F(RoutineTest, ARoutineOnASchedulerOfItsOwnStopsWhenItsOwnerIsFreed) {
  // The world stops the routines it runs when their owner goes; a scheduler of its own learns it only
  // from the owner's life, after having seen that owner alive at every earlier resume.
  double now = 0;
  std::int64_t frame = 0;
  // The scheduler reads both clocks through these lambdas, so time moves for it only when the test
  // changes the locals, and they must outlive it.
  RoutineScheduler own([&] { return now; }, [&] { return frame; });
  int n = 0, m = 0;
  auto& owner = SceneObject::create("owner");
  auto& other = SceneObject::create("other");
  auto ownerRun = own.start(countFrames(n), &owner);
  auto otherRun = own.start(countFrames(m), &other);
  for (int i = 0; i < 3; ++i) {
    ++frame;
    own.resumeFrameWaits();
  }
  ASSERT_EQ(n, 4);
  owner.destroy();
  // The world's frame does not drive this scheduler, so the owner is already freed when the next
  // resume finds it gone. The other routine still gets that resume: 1 + 3 + 1 = 5.
  frames(1);  // frees the owner
  ++frame;
  own.resumeFrameWaits();
  EXPECT_EQ(n, 4);
  EXPECT_FALSE(ownerRun.running());
  EXPECT_EQ(m, 5);
  EXPECT_TRUE(otherRun.running());
}

TEST_F(RoutineTest, RoutinesCannotStartOnAHiddenObject) {
  auto& h = host();
  h.object().setActive(false);
  int n = 0;
  auto r = h.startRoutine(countFrames(n));
  EXPECT_FALSE(r.running());
  // The body is never entered: even the count made before the first wait is missing.
  EXPECT_EQ(n, 0);
}

Routine untilFlag(const bool& flag, std::int64_t& at) {
  // The flag is captured by reference, so each check sees the test's current value. Set after
  // frame 3, it is seen on frame 4.
  co_await until([&] { return flag; });
  at = World::current().time().frameCount;
}

TEST_F(RoutineTest, UntilChecksOncePerFrame) {
  bool flag = false;
  std::int64_t at = -1;
  host().startRoutine(untilFlag(flag, at));
  frames(3);
  EXPECT_EQ(at, -1);
  flag = true;
  frames(1);
  EXPECT_EQ(at, 4);
}

Routine endOfFrames(std::vector<std::string>& log) {
  co_await endOfFrame();
  log.push_back("eof1");
  // The second wait must not be served by the pass that has just resumed the first, or both lines
  // would land in one frame.
  co_await endOfFrame();
  log.push_back("eof2");
}

class LateProbe : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  void LateUpdate() override { log->push_back("late"); }
};

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateOncePerFrame) {
  std::vector<std::string> log;
  auto& h = host();
  // The log must be set before a frame runs, since LateUpdate uses the pointer unchecked.
  h.object().addComponent<LateProbe>().log = &log;
  h.startRoutine(endOfFrames(log));
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"late", "eof1"}));
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"late", "eof1", "late", "eof2"}));
}

// Takes a pointer because the handle is assigned only after startRoutine returns, when the first
// step has already run. The wait before stop() gives that assignment time to happen.
Routine selfStopping(RoutineHandle* self, int& n) {
  ++n;
  co_await nextFrame();
  self->stop();
  ++n;  // the current step still finishes
  co_await nextFrame();
  ++n;
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
  int n = 0;
  RoutineHandle handle;
  handle = host().startRoutine(selfStopping(&handle, n));
  frames(3);
  // One from the first step and one after stop(); the third increment lies behind a wait that
  // never resumes.
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(handle.running());
}

Routine throwing() {
  // Waiting first makes the exception arise in a frame pass and not inside startRoutine.
  co_await nextFrame();
  throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineWithALogLine) {
  auto r = host().startRoutine(throwing());
  frames(1);
  EXPECT_FALSE(r.running());
  EXPECT_TRUE(Log::contains("routine stopped by an exception: boom"));
}

}  // namespace

namespace {

Routine everyEndOfFrame(int& n) {
  while (true) {
    co_await endOfFrame();
    ++n;
  }
}

// Changes from one kind of wait to another and back, so it must leave the count of end-of-frame
// waiters and join it again.
Routine endOfFrameThenFrame(int& n) {
  co_await endOfFrame();
  ++n;
  co_await nextFrame();
  co_await endOfFrame();
  ++n;
}

// The end-of-frame pass is skipped while nobody waits for it: the count of waiters must survive
// stops, ends and the clearing out of ended routines.
TEST_F(RoutineTest, EndOfFrameWaitersSurviveStopsAndEnds) {
  int a = 0, b = 0, c = 0;
  auto& h = host();
  RoutineHandle ra = h.startRoutine(everyEndOfFrame(a));
  RoutineHandle rb = h.startRoutine(everyEndOfFrame(b));
  frames(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  ra.stop();
  frames(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  rb.stop();
  frames(1);
  EXPECT_EQ(b, 3);
  // Many ended routines, then a new waiter.
  for (int i = 0; i < 50; ++i) h.startRoutine(countFrames(a)).stop();
  h.startRoutine(endOfFrameThenFrame(c));
  frames(1);
  EXPECT_EQ(c, 1);
  // The next frame resumes the plain wait and its end resumes the last one, giving 2; by the
  // second frame the ended routine can be cleared out.
  frames(2);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(world().routines().count(), 0u);
}

}  // namespace

namespace {

// An overload of the earlier waitSeconds, chosen by the int argument; it counts wakes instead of
// noting the frame.
Routine waitSeconds(double s, int& n) {
  co_await seconds(s);
  ++n;
}

Routine oneFrame() { co_await nextFrame(); }

Routine waitFlag(const bool& flag, int& n) {
  co_await until([&flag] { return flag; });
  ++n;
}

// Ended routines are cleared out between passes, which moves the others in the list: each must keep
// its own wait.
TEST_F(RoutineTest, WaitsSurviveTheClearingOutOfEndedRoutines) {
  auto& h = host();
  int timed = 0, flagged = 0;
  bool flag = false;
  // All 80 short routines end on frame 1. There are some ahead of both lasting waits, so clearing
  // them out shifts both.
  for (int i = 0; i < 40; ++i) h.startRoutine(oneFrame());
  h.startRoutine(waitSeconds(0.5, timed));
  for (int i = 0; i < 40; ++i) h.startRoutine(oneFrame());
  h.startRoutine(waitFlag(flag, flagged));
  // 29 frames are about 0.483 s, one frame short of the wait.
  frames(29);
  EXPECT_EQ(timed, 0);
  frames(1);  // 30 frames are 0.5 s
  EXPECT_EQ(timed, 1);
  frames(5);
  EXPECT_EQ(flagged, 0);
  flag = true;
  frames(1);
  EXPECT_EQ(flagged, 1);
  EXPECT_EQ(world().routines().count(), 0u);
}

}  // namespace
