#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public waddle::test::WorldFixture {};

TEST_F(TransformTest, HeadingTurnsClockwiseSeenFromAbove) {
  auto& o = SceneObject::create("a");
  expectNear(o.transform().forward(), {0, 0, 1});
  o.transform().setEulerAngles({0, 90, 0});
  expectNear(o.transform().forward(), {1, 0, 0});
  o.transform().setEulerAngles({0, 180, 0});
  expectNear(o.transform().forward(), {0, 0, -1});
  o.transform().setEulerAngles({90, 0, 0});  // pitch down
  expectNear(o.transform().forward(), {0, -1, 0});
}

TEST_F(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
  auto& parent = SceneObject::create("p");
  auto& child = SceneObject::create("c");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  child.transform().setPosition({10, 0, 4});
  child.transform().setParent(&parent.transform());
  expectNear(child.transform().position(), {10, 0, 4});
  expectNear(child.transform().localPosition(), {-2, 0, 0});
  parent.transform().translate({0, 1, 0}, true);
  expectNear(child.transform().position(), {10, 1, 4});
  child.transform().setParent(nullptr);
  expectNear(child.transform().position(), {10, 1, 4});
  expectNear(child.transform().lossyScale(), {1, 1, 1});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  auto& o = SceneObject::create("a");
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{350, 45, 5}}) {
    o.transform().setEulerAngles(e);
    Vec3 back = o.transform().eulerAngles();
    expectNear(back, e);
  }
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
  auto& o = SceneObject::create("a");
  o.transform().setPosition({0, 0, 0});
  o.transform().lookAt({5, 0, 5});
  expectNear(o.transform().forward(), glm::normalize(Vec3{1, 0, 1}));
  expectNear(o.transform().up(), {0, 1, 0});
}

TEST_F(TransformTest, VersionChangesWhenAnAncestorMoves) {
  auto& parent = SceneObject::create("p");
  auto& child = SceneObject::create("c", &parent.transform());
  auto v = child.transform().version();
  parent.transform().setPosition({1, 2, 3});
  EXPECT_NE(child.transform().version(), v);
}

}  // namespace
