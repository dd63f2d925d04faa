/*
 * Checks singletons, scene loading, routines that outlive a scene, and the screen fade. Scenes are
 * registered as small functions that build their objects; loadSceneNow builds them at once, while
 * loadScene and the additive loader need frames to pass before their results can be read. The fade
 * tests count the frames from a call to its callback, taking 60 ticks as one second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/scene/FadeManager.h"
#include "framework/scene/SceneBase.h"
#include "framework/scene/SceneLoader.h"
#include "framework/scene/SceneName.h"
#include "framework/scene/SingletonBase.h"
#include "framework/scene/SingletonComponent.h"
#include "framework/scene/TimedRoutineHost.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace CommonMorvel;

namespace Probe {
// Instance() gives a pointer here, null when no loaded scene holds the component.
class Service : public SingletonComponent<Service> {};
// Instance() gives a reference here and makes the object itself on first use.
class Keeper : public SingletonComponentDontDestroy<Keeper> {};
}  // namespace Probe

namespace {

struct Counter : SingletonBase<Counter> {
  int value = 0;
};

class SceneFrameworkTest : public waddle::test::WorldFixture {};

TEST_F(SceneFrameworkTest, PlainSingletonIsCreatedOnceAndReplacedOnRequest) {
  // The instance is static and would carry its value into another test, so it is dropped before
  // and after.
  Counter::ResetInstance();
  Counter::Instance().value = 5;
  EXPECT_EQ(Counter::Instance().value, 5);
  EXPECT_EQ(Counter::Create(true).value, 5);   // only when absent
  EXPECT_EQ(Counter::Create(false).value, 0);  // always new
  Counter::ResetInstance();
}

TEST_F(SceneFrameworkTest, SecondSceneSingletonRemovesItselfNotItsObject) {
  auto& a = SceneObject::create("a").addComponent<Probe::Service>();
  auto& bObj = SceneObject::create("b");
  // The first component stays the instance; the Ref shows when the second one has been destroyed.
  Ref<Probe::Service> b(bObj.addComponent<Probe::Service>());
  EXPECT_EQ(Probe::Service::Instance(), &a);
  frames(1);
  EXPECT_FALSE(b);
  EXPECT_NE(world().findObject("b"), nullptr);
}

TEST_F(SceneFrameworkTest, SceneSingletonIsFoundAgainAfterARestart) {
  SceneRegistry::instance().add("WithService",
                                [](Scene&) { SceneObject::create("svc").addComponent<Probe::Service>(); });
  world().scenes().loadSceneNow("WithService");
  auto* first = Probe::Service::Instance();
  ASSERT_NE(first, nullptr);
  world().scenes().loadScene("WithService");
  frames(1);
  // From here on first points into the scene that was replaced, so it is not used again.
  auto* second = Probe::Service::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->object().scene()->name(), "WithService");
  EXPECT_TRUE(second->object().activeInHierarchy());
  world().scenes().loadScene("Untitled2");
  // The load requested above is carried out in the next frame, so registering the scene now is
  // early enough.
  SceneRegistry::instance().add("Untitled2", [](Scene&) {});
  frames(1);
  // Cleared so that the message found below comes from this lookup.
  Log::clear();
  EXPECT_EQ(Probe::Service::Instance(), nullptr);
  EXPECT_TRUE(Log::contains("Probe.Service を持つシーンオブジェクトがありません"));
}

TEST_F(SceneFrameworkTest, DontDestroySingletonSurvivesSceneLoadsUnderItsTypeName) {
  auto& k = Probe::Keeper::Instance();
  EXPECT_EQ(k.object().name(), "Probe.Keeper");
  SceneRegistry::instance().add("Empty", [](Scene&) {});
  world().scenes().loadScene("Empty");
  frames(1);
  EXPECT_EQ(&Probe::Keeper::Instance(), &k);
}

TEST_F(SceneFrameworkTest, AdditiveLoadFindsTheFirstRootWithASceneBase) {
  SceneRegistry::instance().add("Sub", [](Scene&) {
    // Two roots without a SceneBase come first, so the loader has to search past them.
    SceneObject::create("plain1");
    SceneObject::create("plain2");
    SceneObject::create("manager").addComponent<SceneBase>();
  });
  SceneRegistry::instance().add("Bare", [](Scene&) { SceneObject::create("nothing"); });
  SceneBase* got = nullptr;
  SceneLoader::Instance().LoadSceneAsyncAdditive("Sub", [&](SceneBase& b) { got = &b; });
  bool bareCalled = false;
  // Without a SceneBase on a root there is nothing to pass on: the callback stays silent and an
  // error is logged.
  SceneLoader::Instance().LoadSceneAsyncAdditive("Bare", [&](SceneBase&) { bareCalled = true; });
  EXPECT_EQ(got, nullptr);
  frames(2);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->object().name(), "manager");
  EXPECT_EQ(got->SceneNameValue(), "Sub");
  EXPECT_FALSE(bareCalled);
  EXPECT_TRUE(Log::contains("SceneBaseコンポーネントがルートオブジェクトにありません"));

  got->SetActive(false);
  EXPECT_FALSE(got->IsActive());
  // plain1 is a root beside the manager, not its child, so SetActive switches the whole scene;
  // findObject passes over inactive objects.
  EXPECT_EQ(world().findObject("plain1"), nullptr);
  got->SetActive(true);
  EXPECT_NE(world().findObject("plain1"), nullptr);

  bool unloaded = false;
  SceneLoader::Instance().UnloadAddSceneAsync("Sub", [&] { unloaded = true; });
  frames(2);
  EXPECT_TRUE(unloaded);
  EXPECT_TRUE(Log::contains("アンロード: Sub"));
  EXPECT_EQ(world().scenes().sceneByName("Sub"), nullptr);
}

TEST_F(SceneFrameworkTest, RegisteredScenesHoldASceneBaseWhereLoadedOverOthers) {
  SceneName::RegisterAll();
  for (const char* name : SceneName::All) {
    EXPECT_TRUE(SceneRegistry::instance().has(name)) << name;
  }
  SceneBase* got = nullptr;
  world().scenes().loadSceneNow(SceneName::Home);
  SceneLoader::Instance().LoadSceneAsyncAdditive(SceneName::ItemShop, [&](SceneBase& b) { got = &b; });
  frames(2);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->SceneNameValue(), "SceneItemShop");
}

// Never ends by itself, so only its host can stop it. It holds n by reference, and n must outlive
// every resume.
engine::Routine forever(int& n) {
  while (true) {
    ++n;
    co_await nextFrame();
  }
}

TEST_F(SceneFrameworkTest, StaticRoutinesOutliveTheirSceneAndEndWithAHiddenHost) {
  SceneRegistry::instance().add("S1", [](Scene&) {});
  world().scenes().loadSceneNow("S1");
  int n = 0;
  auto r = TimedRoutineHost::StartStaticRoutine(forever(n));
  world().scenes().loadScene("S1");
  frames(3);
  EXPECT_TRUE(r.running());
  // One count when the routine starts, before any frame, and one for each of the three frames,
  // across the scene change.
  EXPECT_EQ(n, 4);
  TimedRoutineHost::Instance().object().setActive(false);
  // Hiding the host ends its routines at once, without waiting for a frame.
  EXPECT_FALSE(r.running());
  frames(1);
  // The next use makes a new host.
  auto r2 = TimedRoutineHost::StartStaticRoutine(forever(n));
  EXPECT_TRUE(r2.running());
  EXPECT_TRUE(TimedRoutineHost::Instance().object().activeInHierarchy());
}

// The fade: frame on which each callback comes, measured from the call.
class FadeTest : public waddle::test::WorldFixture {
 protected:
  FadeManager& fade() { return FadeManager::Instance(); }
  // Frames until the callback of a fade started now.
  int framesUntil(bool& flag, int limit = 200) {
    // Counts from 1, so 1 means the callback came in the very first frame; -1 means it did not
    // come within the limit.
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (flag) return i;
    }
    return -1;
  }
};

TEST_F(FadeTest, StartsBlackAndOpaqueOnItsOwnSurvivingObject) {
  EXPECT_EQ(fade().Alpha(), 1.0f);
  EXPECT_EQ(fade().object().name(), "FadeCanvas");
  EXPECT_TRUE(fade().object().survivesSceneChanges());
}

TEST_F(FadeTest, CloseOnABlackScreenCallsBackAfterOneTick) {
  fade().SetAlphaOne();
  bool done = false;
  fade().Close([&] { done = true; }, 0.3f);
  EXPECT_FALSE(done);
  EXPECT_EQ(framesUntil(done), 1);
  EXPECT_EQ(fade().Alpha(), 1.0f);
}

TEST_F(FadeTest, TakesAboutItsDurationPlusTwoTicks) {
  struct Case {
    float dur;
    bool open;
  };
  for (Case c : {Case{0.3f, true}, Case{0.6f, true}, Case{0.3f, false}, Case{0.6f, false}}) {
    // Each fade starts from the opposite end, since one that is already at its target calls back
    // after a single tick.
    c.open ? fade().SetAlphaOne() : fade().SetAlphaZero();
    bool done = false;
    std::vector<float> seen;
    fade().onColorChanged = [&](const Color& col) { seen.push_back(col.a); };
    c.open ? fade().Open([&] { done = true; }, c.dur) : fade().Close([&] { done = true; }, c.dur);
    int n = framesUntil(done);
    // 0.3 s gives 18 ticks and 0.6 s gives 36. Adding 0.5 rounds to the nearest whole, as the
    // float product may fall just short of it. The callback may then come in frames 18 to 20, or
    // 36 to 38.
    int ticks = static_cast<int>(c.dur * 60 + 0.5f);
    EXPECT_GE(n, ticks) << c.dur << " open=" << c.open;
    EXPECT_LE(n, ticks + 2) << c.dur << " open=" << c.open;
    EXPECT_EQ(fade().Alpha(), c.open ? 0.0f : 1.0f);
    EXPECT_EQ(seen.back(), c.open ? 0.0f : 1.0f);
    // The callback refers to seen, which ends with this pass, while the fade manager lives on.
    fade().onColorChanged = nullptr;
  }
}

TEST_F(FadeTest, ANewFadeCancelsTheRunningOnesCallback) {
  fade().SetAlphaZero();
  bool closed = false, opened = false;
  fade().Close([&] { closed = true; }, 0.3f);
  // Half of the 18 ticks, so alpha is near 0.5; the wide bounds leave room for a tick more or
  // less.
  frames(9);
  float mid = fade().Alpha();
  EXPECT_GT(mid, 0.3f);
  EXPECT_LT(mid, 0.7f);
  fade().Open([&] { opened = true; }, 0.3f);
  frames(1);
  EXPECT_LT(fade().Alpha(), mid);  // heads back towards clear from where it stood
  int n = framesUntil(opened);
  EXPECT_GT(n, 0);
  EXPECT_FALSE(closed);
  // More frames than the whole cancelled fade would have taken, so a late callback would show up.
  frames(30);
  EXPECT_FALSE(closed);
}

}  // namespace
