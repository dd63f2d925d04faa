#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Probe : public Component {
 public:
  explicit Probe(std::string tag = "p") : tag_(std::move(tag)) {}
  void Awake() override { calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { calls.push_back(tag_ + ".Start"); }
  void Update() override { calls.push_back(tag_ + ".Update"); }
  void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

class LifecycleTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    calls.clear();
  }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  auto& o = SceneObject::create("a");
  o.addComponent<Probe>();
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate",
                                             "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, HiddenObjectWakesOnlyWhenShown) {
  auto& o = SceneObject::create("a");
  o.setActive(false);
  o.addComponent<Probe>();
  frames(1);
  EXPECT_TRUE(calls.empty());
  o.setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  calls.clear();
  o.setActive(false);
  o.setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(LifecycleTest, ParentVisibilityReachesChildren) {
  auto& parent = SceneObject::create("parent");
  auto& child = SceneObject::create("child", &parent.transform());
  child.addComponent<Probe>("c");
  calls.clear();
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(calls, std::vector<std::string>{"c.OnDisable"});
  frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"c.OnDisable"});  // no Start or Update while hidden
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  auto& o = SceneObject::create("a");
  o.addComponent<Probe>();
  Ref<SceneObject> ref(o);
  frames(1);
  calls.clear();
  o.destroy();
  EXPECT_TRUE(ref);  // still there until the frame ends
  EXPECT_TRUE(ref->destroyed());
  frames(1);
  EXPECT_FALSE(ref);
  // A pending object gets no more updates; it is disabled and destroyed at the frame's end.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, ARefSeenAliveReadsEmptyOnceItsTargetIsFreed) {
  auto& a = SceneObject::create("a");
  auto& b = SceneObject::create("b");
  Ref<SceneObject> toA(a), toB(b);
  ASSERT_EQ(toA.get(), &a);
  ASSERT_EQ(toB.get(), &b);
  Ref<SceneObject> copyOfA = toA;  // copied after being seen alive
  a.destroy();
  frames(1);
  EXPECT_EQ(toA.get(), nullptr);
  EXPECT_EQ(copyOfA.get(), nullptr);
  // Another object's end leaves a living target as it was.
  EXPECT_EQ(toB.get(), &b);
  EXPECT_EQ(toB.get(), &b);
  toB.reset();
  EXPECT_EQ(toB.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
  auto& parent = SceneObject::create("parent");
  auto& child = SceneObject::create("child", &parent.transform());
  Ref<SceneObject> c(child);
  parent.destroy();
  frames(1);
  EXPECT_FALSE(c);
  EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(LifecycleTest, GetOrAddComponentDoesNotAddTwice) {
  auto& o = SceneObject::create("a");
  auto& p1 = o.getOrAddComponent<Probe>();
  auto& p2 = o.getOrAddComponent<Probe>();
  EXPECT_EQ(&p1, &p2);
  EXPECT_EQ(o.getComponents<Probe>().size(), 1u);
}

TEST_F(LifecycleTest, ComponentsAreFoundInParentsAndChildren) {
  auto& root = SceneObject::create("root");
  auto& mid = SceneObject::create("mid", &root.transform());
  auto& leaf = SceneObject::create("leaf", &mid.transform());
  auto& p = root.addComponent<Probe>();
  auto& q = leaf.addComponent<Probe>("q");
  EXPECT_EQ(leaf.getComponentInParent<Probe>(), &q);
  EXPECT_EQ(mid.getComponentInParent<Probe>(), &p);
  EXPECT_EQ(mid.getComponentInChildren<Probe>(), &q);
  leaf.setActive(false);
  EXPECT_EQ(mid.getComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(mid.getComponentInChildren<Probe>(true), &q);
  EXPECT_EQ(root.transform().find("mid/leaf"), &leaf.transform());
  EXPECT_EQ(world().findFirstActive<Probe>(), &p);
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdates) {
  auto& o = SceneObject::create("a");
  auto& p = o.addComponent<Probe>();
  frames(1);
  calls.clear();
  p.setEnabled(false);
  frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"p.OnDisable"});
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
  auto& o = SceneObject::create("a");
  auto& p = o.addComponent<Probe>();
  Ref<Probe> ref(p);
  world().destroy(p);
  EXPECT_EQ(o.getComponent<Probe>(), nullptr);
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(o.components().empty());
}

}  // namespace

namespace {

// Frame hooks reached through a base class, a private override and a late-started component: the frame
// passes skip only components whose type has no hook of its own.
class Ticker : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
class TickerChild : public Ticker {};
class PrivateLate : public Component {
 public:
  int lates = 0;

 private:
  void LateUpdate() override { ++lates; }
};
class Quiet : public Component {};

TEST_F(LifecycleTest, InheritedAndPrivateFrameHooksStillRun) {
  auto& a = SceneObject::create("a");
  auto& child = a.addComponent<TickerChild>();
  auto& late = a.addComponent<PrivateLate>();
  auto& quietOnly = SceneObject::create("quiet");
  quietOnly.addComponent<Quiet>();
  frames(3);
  EXPECT_EQ(child.updates, 3);
  EXPECT_EQ(late.lates, 3);
  // A component added later to an object that had no frame hooks, and one started after a quiet frame.
  auto& added = quietOnly.addComponent<Ticker>();
  frames(2);
  EXPECT_EQ(added.updates, 2);
  auto& hidden = SceneObject::create("hidden");
  hidden.setActive(false);
  auto& woken = hidden.addComponent<Probe>("w");
  frames(2);
  hidden.setActive(true);
  frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"w.Awake", "w.OnEnable", "w.Start", "w.Update", "w.LateUpdate"}));
  (void)woken;
}

}  // namespace

namespace {

// Starts another object's disabled component from its own Start.
class Enabler : public Component {
 public:
  Component* target = nullptr;
  void Start() override {
    calls.push_back("enabler.Start");
    target->setEnabled(true);
  }
};

// The frame passes keep only the objects that have frame hooks; they must still run in the order the
// objects were made, whenever an object gained its hooks.
TEST_F(LifecycleTest, FramePassesFollowObjectOrder) {
  auto& first = SceneObject::create("first");
  first.addComponent<Quiet>();
  auto& second = SceneObject::create("second");
  second.addComponent<Probe>("b");
  frames(1);
  first.addComponent<Probe>("a");  // joins the passes after `second`, runs before it
  frames(1);
  calls.clear();
  frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));

  // A freed object leaves the passes; the ones made after it still run.
  second.destroy();
  frames(1);
  auto& third = SceneObject::create("third");
  third.addComponent<Probe>("c");
  calls.clear();
  frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Start", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, StartPassReachesWhatItHasNotPassedYet) {
  auto& early = SceneObject::create("early");
  auto& behind = early.addComponent<Probe>("behind");
  behind.setEnabled(false);
  auto& middle = SceneObject::create("middle");
  auto& enablesBehind = middle.addComponent<Enabler>();
  auto& enablesAhead = middle.addComponent<Enabler>();
  auto& late = SceneObject::create("late");
  auto& ahead = late.addComponent<Probe>("ahead");
  ahead.setEnabled(false);
  enablesBehind.target = &behind;
  enablesAhead.target = &ahead;
  calls.clear();
  frames(1);
  // The pass has passed "early" when it is enabled: it starts on the next frame; "late" starts at once.
  EXPECT_EQ(calls, (std::vector<std::string>{"enabler.Start", "behind.OnEnable", "enabler.Start", "ahead.OnEnable",
                                             "ahead.Start", "ahead.Update", "ahead.LateUpdate"}));
  calls.clear();
  frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"behind.Start", "behind.Update", "ahead.Update", "behind.LateUpdate",
                                             "ahead.LateUpdate"}));
}

}  // namespace
