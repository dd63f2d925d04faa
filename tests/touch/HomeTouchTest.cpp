#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/touch/TapTarget.h"
#include "home/HomeCameraBehavior.h"
#include "home/HomeTouchManager.h"
#include "simulation/field/Meal.h"
#include "simulation/field/Product.h"
#include "tests/behaviour/BehaviourFixture.h"
#include "tests/touch/FakeFinger.h"

namespace {

// Stands for the camera's post effect: a component switched on and off as a whole.
class PostEffectLayer : public engine::Component {};

using HomeScene::HomeCameraBehavior;
using HomeScene::HomeTouchManager;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// A field laid out along screen x in 100-pixel columns: column n shows what `columns[n]` names; a hidden
// object lets the ray through to the snow under it, and a column of "" is empty sky. What stands there is
// the game's own: coins, meals and penguins with their behaviour.
class HomeTouchTest : public waddle::test::BehaviourFixture {
 protected:
  // The old finger must go before a new one is made: its destructor clears the pointer reader and
  // hit test, and a plain assignment would run it after the new finger had set its own. The new
  // finger comes after the base SetUp because it hooks itself to the world that is current at that
  // moment.
  void SetUp() override {
    finger.reset();
    BehaviourFixture::SetUp();
    finger = std::make_unique<waddle::test::FakeFinger>();
    field = &SceneObject::create("Field");
    field->setTag("Field");
    touch = &HomeTouchManager::Instance();
    // Control is granted directly; in the game it comes with the camera's opening move.
    touch->isPermit = true;
    // Screen (150, 300) falls in column 1 and gives the point (15, 0, 30). A null entry is a miss,
    // while a column with no entry, or one whose object is inactive, gives the field at that
    // point.
    touch->SetRaycaster([this](const Vec3& screen) -> std::optional<HomeTouchManager::FieldHit> {
      int column = static_cast<int>(screen.x) / 100;
      Vec3 point(screen.x / 10, 0, screen.y / 10);
      if (auto it = columns.find(column); it != columns.end()) {
        SceneObject* o = it->second;
        if (!o) return std::nullopt;
        if (o->activeInHierarchy()) return HomeTouchManager::FieldHit{engine::Ref<SceneObject>(o), point};
      }
      return HomeTouchManager::FieldHit{engine::Ref<SceneObject>(field), point};
    });
  }
  void TearDown() override {
    // The finger lets go of the touch layer before the base fixture takes its world down.
    finger.reset();
    BehaviourFixture::TearDown();
  }

  // Something tagged `tag` in column `column` with no part of its own (furniture, for instance).
  SceneObject& place(int column, const char* tag) {
    auto& o = SceneObject::create(tag);
    o.setTag(tag);
    // Replaces whatever the column showed before.
    columns[column] = &o;
    return o;
  }
  // A coin worth a yellow penguin's drop; what it pays is added to `paid`.
  HomeScene::Product& coin(int column) {
    // The tests count 6 for each of these coins.
    auto& c = place(column, "Product").addComponent<HomeScene::Product>();
    c.Init(HomeScene::ProductType::Yellow, false, [this](auto type, bool fixed, Vec3) {
      paid += HomeScene::Product::CoinValue(type, fixed);
    }, false);
    return c;
  }
  HomeScene::Meal& meal(int column) {
    auto& m = place(column, "Meal").addComponent<HomeScene::Meal>();
    m.Init();
    return m;
  }
  // An adult penguin; with `colliderOnChild` the ray meets a child of its root, as in the game.
  Pen penguinAt(int column, bool colliderOnChild = false) {
    // The column number serves as the penguin's id as well.
    Pen p = penguin(column, {0, 0, 0});
    SceneObject* hitObject = p.root;
    if (colliderOnChild) {
      hitObject = &SceneObject::create("Collider", &p.root->transform());
      hitObject->setTag("Penguin");
    }
    // The ray meets the root or its child, but the penguin handed back is the same either way.
    columns[column] = hitObject;
    return p;
  }
  static bool bouncing(const Pen& p) { return p.behavior->CurBehaviorType() == BT::TouchBound; }
  // Null is not the same as no entry: null is sky, a missing entry is snow.
  void sky(int column) { columns[column] = nullptr; }
  // Runs exactly the frames still queued, so a test can stop with the finger down and look at the
  // state in mid-touch.
  void play() { frames(static_cast<int>(finger->queued())); }
  // The middle of the column, so column 2 gives x 250.
  Vec2 at(int column) { return {static_cast<float>(column * 100 + 50), 300}; }

  std::unique_ptr<waddle::test::FakeFinger> finger;
  SceneObject* field = nullptr;
  HomeTouchManager* touch = nullptr;
  std::map<int, SceneObject*> columns;
  int paid = 0;
};

// Pressing each kind of object in turn shows that the effect comes with the press itself, before
// the finger lifts.
TEST_F(HomeTouchTest, ATouchCollectsACoinBouncesAPenguinAndLiftsAMealOnly) {
  auto& c = coin(1);
  Pen pen = penguinAt(2, true);
  auto& m = meal(3);
  place(4, "Furniture");
  auto pressOn = [&](int column) {
    finger->press(at(column));
    play();
  };
  auto lift = [&](int column) {
    finger->release(at(column));
    // Half a second of rest keeps the next press from being taken together with this one.
    finger->idle(30);
    play();
  };

  pressOn(1);
  EXPECT_EQ(paid, 6);
  EXPECT_FALSE(c.object().activeSelf());
  lift(1);
  pressOn(2);
  EXPECT_TRUE(bouncing(pen));
  lift(2);
  pressOn(3);
  EXPECT_TRUE(m.IsMovedByTouch());
  lift(3);
  EXPECT_FALSE(m.IsMovedByTouch());  // let go, it drops
  pressOn(4);
  // Column 5 was never filled, so this press meets the snow. With the furniture before it, it must
  // neither pay nor start another bounce; the earlier bounce has ended by then.
  pressOn(5);
  lift(5);
  EXPECT_EQ(paid, 6);
  EXPECT_FALSE(bouncing(pen));
}

// Without the permit the manager still follows whether a finger is down, but the touch has no
// effect on the field: the coin in column 1 stays unpaid, and a warning is logged.
TEST_F(HomeTouchTest, BeforeControlOnlyTheWarningAndLiftingStillClearsTouching) {
  touch->isPermit = false;
  coin(1);
  int doubleTaps = 0;
  touch->cbDoubleTapField = [&] { ++doubleTaps; };
  finger->press(at(1));
  finger->hold(at(2));
  play();
  EXPECT_TRUE(touch->IsTouching());
  finger->release(at(1));
  finger->tap(at(1));
  play();
  EXPECT_FALSE(touch->IsTouching());
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(doubleTaps, 0);
  EXPECT_TRUE(engine::Log::contains(HomeTouchManager::kPermitWarning));
}

TEST_F(HomeTouchTest, SweepingAFingerCollectsEveryCoinItPasses) {
  std::vector<HomeScene::Product*> coins;
  for (int c : {1, 3, 4, 6}) coins.push_back(&coin(c));
  Pen pen = penguinAt(5);
  finger->press(at(0));
  // Steps of 25 pixels put several samples in each 100-pixel column, so no coin is jumped over.
  // The sweep starts on the snow of column 0 and so picks up coins by passing alone.
  for (float x = 50; x <= 750; x += 25) finger->hold({x, 300});
  finger->release({750, 300});
  play();
  for (auto* c : coins) EXPECT_FALSE(c->object().activeSelf());
  // Four coins at 6 each make 24; a coin collected twice would give more.
  EXPECT_EQ(paid, 4 * 6);
  // Moving over a penguin does not bounce it; only a touch that begins on it does.
  EXPECT_FALSE(bouncing(pen));
}

// A penguin reports its root even though the ray meets a child. Sky, snow and the floor under the
// sea all count as the field, and furniture, coins and meals report nothing.
TEST_F(HomeTouchTest, DoubleTapFocusesAPenguinAndReturnsFromSkyOrSnowOnly) {
  SceneObject* penguinRoot = penguinAt(1, true).root;
  place(2, "Furniture");
  place(3, "Product");
  place(4, "Meal");
  sky(5);
  place(7, "BottomPlane");  // the floor under the sea is nothing the player sees
  struct Case {
    int column;
    const char* expected;
  };
  const std::vector<Case> cases = {{1, "pen"}, {2, ""}, {3, ""}, {4, ""}, {5, "field"}, {6, "field"}, {7, "field"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    // The callbacks append to this, so a second call in one round would show as \"penpen\" or
    // \"fieldfield\".
    std::string got;
    SceneObject* pen = nullptr;
    // Set anew in each round, because both callbacks refer to variables that live only for that
    // round.
    touch->cbDoubleTapPen = [&](SceneObject& o) {
      got += "pen";
      pen = &o;
    };
    touch->cbDoubleTapField = [&] { got += "field"; };
    finger->tap(at(c.column));
    finger->idle(2);
    finger->tap(at(c.column));
    // Separates the rounds, so the next column's first tap does not join this one's taps.
    finger->idle(30);
    play();
    EXPECT_EQ(got, c.expected);
    if (pen) {
      EXPECT_EQ(pen, penguinRoot);
    }
  }
}

TEST_F(HomeTouchTest, ALongTouchOnTheSnowDrivesTheAttractor) {
  penguinAt(1);
  place(2, "Furniture");
  place(3, "Product");
  std::vector<std::string> calls;
  // Only x is noted, as a whole number: the middle of column 1 is screen x 150 and field x 15.
  touch->cbLongTouchBegin = [&](Vec3 p) { calls.push_back("begin " + std::to_string(int(p.x))); };
  touch->cbLongTouchMove = [&](Vec3 p) { calls.push_back("move " + std::to_string(int(p.x))); };
  touch->cbLongTouchEnd = [&] { calls.push_back("end"); };

  // Begun on a penguin: nothing.
  finger->press(at(1));
  // Sixty held frames are enough for a long touch, as the same hold on the snow shows further
  // down. Where the touch began is what rules it out here.
  for (int i = 0; i < 60; ++i) finger->hold(at(1));
  finger->release(at(1));
  finger->idle(30);
  play();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(touch->isLongTouching);

  // Begun on the snow, then over a penguin, furniture and a coin, and lifted.
  finger->press(at(0));
  for (int i = 0; i < 60; ++i) finger->hold(at(0));
  play();
  EXPECT_TRUE(touch->isLongTouching);
  // Drops the begin and whatever the still hold reported, leaving only what the sweep brings.
  calls.clear();
  for (int c : {1, 2, 3}) finger->hold(at(c));
  finger->release(at(3));
  play();
  // The touch goes on over the penguin and the furniture, at 15 and 25. Over the coin in column 3
  // there is no move to 35, only the end when the finger lifts.
  EXPECT_EQ(calls, (std::vector<std::string>{"move 15", "move 25", "end"}));
  EXPECT_FALSE(touch->isLongTouching);
}

TEST_F(HomeTouchTest, LongTouchEndCanBeCalledByTheGameAndOnlyOnce) {
  int ends = 0;
  touch->cbLongTouchBegin = [](Vec3) {};
  touch->cbLongTouchEnd = [&] { ++ends; };
  finger->press(at(0));
  for (int i = 0; i < 50; ++i) finger->hold(at(0));
  play();
  ASSERT_TRUE(touch->isLongTouching);
  // The game ends the long touch while the finger is still down; the release that follows must not
  // report the end again.
  touch->longTouchEnd();
  finger->release(at(0));
  play();
  EXPECT_EQ(ends, 1);
}

// The manager is one shared object that outlives a scene, so asking for it again must give the one
// SetUp configured.
TEST_F(HomeTouchTest, TheInstanceSurvivesSceneChangesAndKeepsItsSettings) {
  EXPECT_EQ(&HomeTouchManager::Instance(), touch);
  EXPECT_TRUE(touch->object().survivesSceneChanges());
  EXPECT_EQ(touch->object().name(), "HomeTouchManager");
}

// The camera between the touches: focus, zoom and the way back.
class HomeCameraTest : public HomeTouchTest {
 protected:
  // The camera starts at its opening position and the opening move is not begun here, so a test
  // that needs the camera to follow a penguin calls finishOpeningMove first.
  void SetUp() override {
    HomeTouchTest::SetUp();
    home = &SceneObject::create("HomePos");
    home->transform().setPosition(HomeCameraBehavior::HomeViewPosition);
    auto& camObject = SceneObject::create("HomeCamera");
    camObject.transform().setPosition(HomeCameraBehavior::StartPosition);
    cam = &camObject.addComponent<HomeCameraBehavior>();
    cam->homePosTran = engine::Ref<SceneObject>(home);
    // The callbacks write plain words to `log`, so one comparison checks which of them ran, how
    // often and in what order.
    cam->cbZoomed = [this](bool z) { log.push_back(z ? "zoomed" : "unzoomed"); };
    cam->cbZoomBeginPen = [this](SceneObject& o) { log.push_back("begin " + o.name()); };
    cam->cbFinishZoomPen = [this] { log.push_back("finish"); };
    cam->Init();
  }
  // Hides the base fixture's penguin(id, where). The name makes the log entries tell penguins
  // apart, and since the collider sits on the root here, columns[column] is the root itself.
  SceneObject& penguin(int column, const char* name, Vec3 where) {
    SceneObject& o = *penguinAt(column).root;
    o.setName(name);
    o.transform().setPosition(where);
    return o;
  }
  // Two taps of two frames each, with no gap between them, and one idle frame: play() runs five
  // frames.
  void doubleTap(int column) {
    finger->tap(at(column));
    finger->tap(at(column));
    finger->idle(1);
    play();
  }
  // The move takes 200 frames, so 201 leaves one to spare. A failed ASSERT here returns from this
  // helper only, not from the test that called it.
  void finishOpeningMove() {
    cam->MoveToHomePos(nullptr);
    frames(201);
    ASSERT_TRUE(cam->IsDoneInitMove());
  }

  SceneObject* home = nullptr;
  HomeCameraBehavior* cam = nullptr;
  std::vector<std::string> log;
};

TEST_F(HomeCameraTest, TheOpeningMoveCallsBackOnceOnTheFirstFramePast40Percent) {
  int calls = 0;
  std::int64_t calledOn = -1;
  float zAtCall = 0;
  // Noted before the move starts, so the difference below counts the frames the move itself has
  // run.
  std::int64_t startFrame = frame();
  cam->MoveToHomePos([&] {
    ++calls;
    calledOn = frame();
    zAtCall = cam->transform().position().z;
  });
  frames(80);
  EXPECT_EQ(calls, 0);  // 80 steps of 0.005 reach 0.4, which is not past it
  frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn - startFrame, 81);
  // Each frame blends from where the last one left, so by then the camera has all but arrived.
  EXPECT_NEAR(zAtCall, HomeCameraBehavior::HomeViewPosition.z, 0.01);
  // 81 and 118 make 199 steps, which reach 0.995. The move is not done until the 200th step
  // reaches 1.
  frames(118);
  EXPECT_FALSE(cam->IsDoneInitMove());
  frames(1);
  EXPECT_TRUE(cam->IsDoneInitMove());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(cam->transform().position(), HomeCameraBehavior::HomeViewPosition);
}

// The start has x 3 while the home view has x 0. x must stay at 3 before each of the 200 frames,
// and the last frame alone puts the camera exactly on the home view.
TEST_F(HomeCameraTest, TheOpeningMoveKeepsXAndAccelerates) {
  cam->transform().setPosition({3, 64, -44});
  cam->MoveToHomePos(nullptr);
  std::vector<float> ys;
  for (int i = 0; i < 200; ++i) {
    // Read before the frame runs, so ys[i] is the height after i frames.
    ys.push_back(cam->transform().position().y);
    EXPECT_FLOAT_EQ(cam->transform().position().x, 3);
    frames(1);
  }
  // Its steps grow through the first part of the move, and half the way is covered after 30 frames.
  EXPECT_GT(ys[20] - ys[21], ys[10] - ys[11]);
  EXPECT_GT(ys[30] - ys[31], ys[20] - ys[21]);
  // The whole way down is 64 - 33 = 31, and 0.4872 of it brings the camera to about 48.9.
  EXPECT_NEAR(ys[30], 64 - 31 * 0.4872, 0.05);
  EXPECT_EQ(cam->transform().position(), Vec3(0, 33, -57));
}

TEST_F(HomeCameraTest, ZoomingFromOnePenguinToAnotherZoomsOnce) {
  finishOpeningMove();
  penguin(1, "Pen1", {4, 0, 2});
  penguin(2, "Pen2", {-6, 0, 10});
  doubleTap(1);
  frames(90);
  EXPECT_TRUE(cam->IsZoom());
  // The zoomed camera stands 36 behind the penguin in z, at height 21: with the penguin at z 2 it
  // ends at -34.
  EXPECT_NEAR(cam->transform().position().z, 2 - 36, 0.1);
  EXPECT_NEAR(cam->transform().position().y, 21, 0.1);
  doubleTap(2);
  frames(90);
  EXPECT_NEAR(cam->transform().position().x, -6, 0.1);
  EXPECT_EQ(cam->FocusedObject(), columns[2]);
  // Going straight to the second penguin begins a new approach, but the camera never left the
  // zoom, so neither \"unzoomed\" nor a second \"zoomed\" appears.
  EXPECT_EQ(log, (std::vector<std::string>{"begin Pen1", "zoomed", "begin Pen2"}));
}

TEST_F(HomeCameraTest, DoubleTapOnSkyGoesHomeAndOnACoinDoesNothing) {
  finishOpeningMove();
  penguin(1, "Pen1", {0, 0, 0});
  place(2, "Product");
  sky(3);
  place(4, "BottomPlane");
  doubleTap(1);
  frames(90);
  // A coin is neither penguin nor field, so the zoom stays as it is.
  doubleTap(2);
  EXPECT_TRUE(cam->IsZoom());
  doubleTap(3);
  frames(120);
  EXPECT_FALSE(cam->IsZoom());
  // Zoomed again, then a double tap on the sea, whose ray meets the floor below it.
  doubleTap(1);
  frames(90);
  ASSERT_TRUE(cam->IsZoom());
  doubleTap(4);
  frames(120);
  EXPECT_FALSE(cam->IsZoom());
  EXPECT_EQ(cam->FocusedObject(), nullptr);
  EXPECT_NEAR(glm::length(cam->transform().position() - HomeCameraBehavior::HomeViewPosition), 0, 0.01);
  // Each return gives \"unzoomed\" and then \"finish\", and the same penguin can be zoomed onto
  // again afterwards with the full set of callbacks.
  EXPECT_EQ(log, (std::vector<std::string>{"begin Pen1", "zoomed", "unzoomed", "finish", "begin Pen1", "zoomed",
                                           "unzoomed", "finish"}));
}

TEST_F(HomeCameraTest, AFocusedPenguinThatGoesAwaySendsTheViewHome) {
  finishOpeningMove();
  auto& pen = penguin(1, "Pen1", {0, 0, 0});
  doubleTap(1);
  frames(90);
  // Only the penguin's root is switched off, with no touch at all; the camera has to notice by
  // itself, and one frame is enough for both closing callbacks.
  pen.setActive(false);  // back to its pool
  frames(1);
  EXPECT_FALSE(cam->IsZoom());
  EXPECT_EQ(log, (std::vector<std::string>{"begin Pen1", "zoomed", "unzoomed", "finish"}));
}

TEST_F(HomeCameraTest, FollowingWaitsForTheOpeningMove) {
  penguin(1, "Pen1", {0, 0, 0});
  Vec3 before = cam->transform().position();
  // Focus is asked for directly, without a touch, while the opening move has not even begun. The
  // camera must stay exactly where it was.
  cam->focusPenguin(*columns[1]);
  frames(5);
  EXPECT_EQ(cam->transform().position(), before);
  EXPECT_FALSE(cam->IsZoom());
}

// The effect is on at the start only when it is night and the saved choice is on; day alone keeps
// it off.
TEST_F(HomeCameraTest, PostEffectAtStartAndItsSwitch) {
  struct Case {
    bool night, saved, enabledAtStart;
  };
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    // Each case needs a camera that has not yet run a frame, so the fixture is built and taken
    // down inside the loop, on top of the calls the test framework makes itself.
    SetUp();
    auto& effect = cam->object().addComponent<PostEffectLayer>();
    // A separate copy, because the save callback writes to it while the case must keep its first
    // value for the checks.
    bool saved = c.saved;
    cam->postProcessing = engine::Ref<engine::Component>(&effect);
    cam->cbIsNight = [&] { return c.night; };
    cam->cbIsPostEffectEnable = [&] { return saved; };
    cam->cbSavePostEffect = [&](bool on) { saved = on; };
    // The starting state is applied during the first frame, so the callbacks have to be set before
    // it.
    frames(1);
    EXPECT_EQ(effect.enabled(), c.enabledAtStart);
    // It is the saved choice that flips, and the effect follows it. In the day case the effect is
    // off while the choice is on, so the switch turns the choice off and the effect stays off.
    cam->ChangePosetEffectEnable();
    EXPECT_EQ(saved, !c.saved);
    EXPECT_EQ(effect.enabled(), !c.saved);
    TearDown();
  }
}

}  // namespace
