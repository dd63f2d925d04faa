/*
 * Checks how scenes are loaded and unloaded and how templates build object trees. Two scenes are
 * registered as builder functions that run on loading; the tests compare loads that finish at once
 * with operations that report on a later frame, and look objects up by name to see what survived.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class SceneTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Registering creates nothing yet. A builds one root and B two, so the root count tells them
    // apart.
    SceneRegistry::instance().add("A", [](Scene&) { SceneObject::create("a-root"); });
    SceneRegistry::instance().add("B", [](Scene&) {
      SceneObject::create("b-root1");
      SceneObject::create("b-root2");
    });
  }
};

TEST_F(SceneTest, AdditiveLoadReportsOnALaterFrame) {
  world().scenes().loadSceneNow("A");
  auto op = world().scenes().loadScene("B", LoadMode::Additive);
  // The request alone changes nothing: neither the flag nor B's objects appear until a frame has
  // run.
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(world().findObject("b-root1"), nullptr);
  frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(world().scenes().loadedSceneNames(), (std::vector<std::string>{"A", "B"}));
  auto* b = world().scenes().sceneByName("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->rootObjects().size(), 2u);
  EXPECT_NE(world().findObject("a-root"), nullptr);
}

TEST_F(SceneTest, LoadingAloneKeepsOnlySurvivors) {
  world().scenes().loadSceneNow("A");
  // Made while A is the active scene, so without keepAcrossScenes() it would go with A when B is
  // loaded alone.
  auto& keeper = SceneObject::create("keeper");
  keeper.keepAcrossScenes();
  // A Ref turns empty once its target is freed, where a plain pointer would dangle.
  Ref<SceneObject> aRoot(world().findObject("a-root"));
  world().scenes().loadScene("B");
  frames(1);
  EXPECT_FALSE(aRoot);
  EXPECT_NE(world().findObject("keeper"), nullptr);
  EXPECT_EQ(world().scenes().loadedSceneNames(), std::vector<std::string>{"B"});
}

TEST_F(SceneTest, UnloadDestroysTheSceneObjects) {
  world().scenes().loadSceneNow("A");
  world().scenes().loadSceneNow("B", LoadMode::Additive);
  auto op = world().scenes().unloadScene("B");
  frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(op->failed);
  EXPECT_EQ(world().findObject("b-root1"), nullptr);
  // B is already gone. The operation still completes, marked as failed, so code waiting on isDone
  // does not hang.
  auto bad = world().scenes().unloadScene("B");
  frames(1);
  EXPECT_TRUE(bad->isDone);
  EXPECT_TRUE(bad->failed);
}

TEST_F(SceneTest, ObjectsCreatedUnderAParentJoinItsScene) {
  world().scenes().loadSceneNow("A");
  auto* b = world().scenes().loadSceneNow("B", LoadMode::Additive);
  auto* root = b->rootObjects().front();
  auto& child = SceneObject::create("child", &root->transform());
  EXPECT_EQ(child.scene(), b);
  EXPECT_EQ(SceneObject::create("loose").scene()->name(), "A");  // the active scene
}

TEST_F(SceneTest, TemplatesBuildNewTreesByName) {
  // With no parent given, the pair becomes a root; the inner object hangs under the new outer one,
  // so each call yields a separate tree.
  Templates::instance().add("Pair", [](Transform* parent) -> SceneObject& {
    auto& o = SceneObject::create("Pair", parent);
    SceneObject::create("Inner", &o.transform());
    return o;
  });
  auto* a = Templates::instance().instantiate("Pair");
  auto* b = Templates::instance().instantiate("Pair");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_NE(a->transform().find("Inner"), nullptr);
  // An unknown name gives null and a log line, not an exception, so callers must check the result.
  EXPECT_EQ(Templates::instance().instantiate("Nope"), nullptr);
  EXPECT_TRUE(Log::contains("no template is registered under the name \"Nope\""));
}

}  // namespace
