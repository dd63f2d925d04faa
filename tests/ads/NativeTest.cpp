// The native advertisement in its frame: the shutter's easing, the view over the frame's content, stops
// during the shutter's move and during a load, and the two checkers that tell a caller when to stop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/AdNativeFrameHost.h"
#include "ads/EnableChecker.h"
#include "ads/MovieNativeFrame.h"
#include "ads/SDKManagerBrellixNative.h"
#include "ads/UIOverlapChecker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/ads/AdsFixture.h"

using SDKManagerBrellix::AdNativeFrameHost;
using SDKManagerBrellix::MovieNativeFrame;
using SDKManagerBrellix::SDKManagerBrellixNative;
using NativeState = SDKManagerBrellix::SDKManagerBrellixNative::State;

namespace {

// Places the frame by its centre, measured from the bottom left, whereas the view's rectangle is
// measured from the top left. The expected y values below therefore start from the screen height
// of 960.
class NativeTest : public waddle::test::AdsFixture {
 protected:
  SDKManagerBrellixNative& native() {
    auto& n = SDKManagerBrellixNative::Instance();
    if (n.CurrState() == NativeState::WaitingReadySDK) n.Init("ios-native", "android-native");
    return n;
  }
  MovieNativeFrame& frame() { return AdNativeFrameHost::Place({270, 480}, {300, 200}); }
  void show(MovieNativeFrame& f) {
    native().Show(f, [this] { finished++; }, nullptr, [this](const std::string& e) { failures.push_back(e); });
  }
  bool shown() { return native().Sdk()->isShown(); }
  int finished = 0;
  std::vector<std::string> failures;
};

TEST(MovieNativeFrame, TheShutterEasesOutOverItsMove) {
  struct Case {
    float t, expected;
  };
  // From 0 to 100: start + d·(u⁵ + 1), u = t / 0.78 - 1.
  const Case cases[] = {{0, 0}, {0.39f, 100 * (1 - std::pow(0.5f, 5))}, {0.78f, 100}, {0.1f, 100 * (1 - std::pow(1 - 0.1f / 0.78f, 5))}};
  // At half time u = -0.5 and u⁵ = -1/32, so the shutter has already gone 96.875 of 100.
  for (const auto& c : cases) EXPECT_NEAR(MovieNativeFrame::EasedY(0, 100, c.t), c.expected, 1e-3) << c.t;
  // A negative distance runs the same curve the other way: 50 - 96.875 = -46.875.
  EXPECT_NEAR(MovieNativeFrame::EasedY(50, -100, 0.39f), 50 - 100 * (1 - std::pow(0.5f, 5)), 1e-3);
}

TEST_F(NativeTest, TheShutterOpensThenTheVideoPlaysOverTheContent) {
  auto& f = frame();
  show(f);
  frames(1);
  const engine::Vec2 closed = f.ClosePos();
  EXPECT_EQ(f.ShutterPos(), closed);
  // The shutter opens towards larger y. The share travelled below divides by this difference, so
  // it must not be zero.
  EXPECT_GT(f.OpenPos().y - closed.y, 0);
  // This state comes once the load is answered and lasts while the shutter moves; the view must
  // stay hidden until the move is over.
  runUntil([&] { return native().CurrState() == NativeState::WaitingPlayCall; }, 2);
  EXPECT_FALSE(shown());
  // Halfway through the move the shutter is well past halfway.
  const double opening = now();
  seconds(0.39);
  const float travelled = (f.ShutterPos().y - closed.y) / (f.OpenPos().y - closed.y);
  // The start of the move is known to the frame only, hence the wide tolerance around 0.969.
  EXPECT_NEAR(travelled, 1 - std::pow(0.5f, 5), 0.05);
  EXPECT_FALSE(shown());
  runUntil([&] { return shown(); }, 2);
  EXPECT_NEAR(now() - opening, 0.78, 2.5 / 60);
  EXPECT_EQ(f.ShutterPos(), f.OpenPos());
  const auto& r = native().Sdk()->viewRect();  // origin top left
  // Left edge 270 - 300 / 2 = 120; top edge 960 - 480 - 200 / 2 = 380.
  EXPECT_NEAR(r.x, 120, 0.01);
  EXPECT_NEAR(r.y, 960 - 480 - 100, 0.01);
  EXPECT_NEAR(r.width, 300, 0.01);
  EXPECT_NEAR(r.height, 200, 0.01);
  EXPECT_EQ(native().Shows(), 1);

  // The 20 s video finishes; the view stays until the frame is stopped.
  seconds(21);
  EXPECT_EQ(finished, 1);
  native().Stop();
  EXPECT_FALSE(shown());
  EXPECT_EQ(native().CurrState(), NativeState::WaitingLoadCall);
  // The manager lets go of the frame at once, while the shutter still needs 0.78 s to close. The
  // check after the next second therefore goes through f.
  EXPECT_EQ(native().Frame(), nullptr);
  seconds(1);
  EXPECT_EQ(f.ShutterPos(), f.ClosePos());
}

TEST_F(NativeTest, AStopDuringTheShutterMoveKeepsTheVideoFromPlaying) {
  auto& f = frame();
  show(f);
  runUntil([&] { return native().CurrState() == NativeState::WaitingPlayCall; }, 2);
  // Well inside the 0.78 s move, so the play is still pending when the stop comes.
  seconds(0.3);
  native().Stop();
  // Longer than a whole move, so a play that survived the stop would have begun, and the shutter
  // has time to close again.
  seconds(2);
  EXPECT_FALSE(shown());
  EXPECT_EQ(native().Shows(), 0);
  EXPECT_EQ(f.ShutterPos(), f.ClosePos());
}

TEST_F(NativeTest, AShowDuringALoadStillPlaysInTheNewFrame) {
  auto& f = frame();
  show(f);
  runUntil([&] { return native().CurrState() == NativeState::WaitingLoadDone; }, 2);
  // The stop inside Show waits for the running load; the new frame and load follow it.
  auto& moved = AdNativeFrameHost::Place({270, 300}, {200, 100});
  show(moved);
  runUntil([&] { return shown(); }, 5);
  ASSERT_TRUE(shown());
  EXPECT_EQ(native().Frame(), &moved);
  const auto& r = native().Sdk()->viewRect();
  // 270 - 200 / 2 = 170. The old frame would have given 120, so this shows that the view follows
  // the second one.
  EXPECT_NEAR(r.x, 170, 0.01);
  EXPECT_NEAR(r.y, 960 - 300 - 50, 0.01);
}

TEST_F(NativeTest, LoadErrorsRetryAndHidingTheFrameStopsIt) {
  network().settings().native.outcome = engine::AdOutcome::NoFill;
  auto& f = frame();
  show(f);
  // Room for the first load, the wait after its failure and one retry, but not for a third load.
  seconds(3.5);
  EXPECT_EQ(native().Loads(), 2);
  EXPECT_FALSE(native().IsReady());
  network().settings().native.outcome = engine::AdOutcome::Normal;
  runUntil([&] { return shown(); }, 5);
  EXPECT_TRUE(shown());

  auto* enable = f.EnableChecker();
  ASSERT_NE(enable, nullptr);
  // The checker just reports that the frame was hidden; tying that to Stop() is left to the
  // caller.
  enable->cbDisable = [this] { native().Stop(); };
  f.object().setActive(false);
  // No frame runs after setActive, so the callback and the stop must both happen inside that call.
  EXPECT_FALSE(shown());
  EXPECT_EQ(native().CurrState(), NativeState::WaitingLoadCall);
}

TEST_F(NativeTest, APanelOverTheFrameRaisesOverlapOnceAndClearOnceAfterItGoes) {
  auto& f = frame();
  auto* checker = f.UIOverlapChecker();
  ASSERT_NE(checker, nullptr);
  int overlaps = 0, clears = 0;
  checker->cbOverlap = [&] { overlaps++; };
  checker->cbClear = [&] { clears++; };
  frames(1);
  // The frame's own images are counted too, so the undisturbed count is stored as the baseline
  // that a foreign panel has to exceed.
  checker->defaultUIOverlap = checker->CountUIOverlap();
  EXPECT_GE(checker->defaultUIOverlap, 2);  // the content and the shutter
  f.object().setActive(false);
  f.object().setActive(true);
  seconds(0.5);
  EXPECT_TRUE(checker->IsClear());

  // A dialog's panel comes over the frame for half a second.
  auto& top = engine::SceneObject::create("Dialog");
  engine::ui::Canvas::setup(top, 800);
  auto& panel = engine::SceneObject::create("Panel", &top.transform());
  // Stretched over its whole canvas, so it covers the frame wherever that stands.
  panel.addComponent<engine::ui::RectTransform>().stretch();
  panel.addComponent<engine::ui::Image>();
  seconds(0.5);
  panel.setActive(false);
  seconds(1);
  // The panel stays up for about 30 frames, yet one call comes: the callbacks tell of a change,
  // not of a lasting state.
  EXPECT_EQ(overlaps, 1);
  EXPECT_EQ(clears, 1);
  EXPECT_TRUE(checker->IsClear());
}

TEST_F(NativeTest, TheEnableCheckerTellsShowingAndHiding) {
  auto& o = engine::SceneObject::create("Checked");
  auto& c = o.addComponent<SDKManagerBrellix::EnableChecker>();
  std::vector<std::string> heard;
  c.cbEnable = [&] { heard.push_back("enable"); };
  c.cbDisable = [&] { heard.push_back("disable"); };
  o.setActive(false);
  o.setActive(true);
  // The callbacks are set after the component was added, so its first enabling goes unheard and
  // the list begins with the hiding. Both calls arrive within setActive, with no frame run.
  EXPECT_EQ(heard, (std::vector<std::string>{"disable", "enable"}));
}

}  // namespace
