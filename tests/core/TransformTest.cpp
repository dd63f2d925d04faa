/*
 * Checks directions, parenting, angle round trips and the world pose that a transform keeps
 * between reads. The first tests compare with hand-worked values within a small tolerance. The
 * later ones recompute the pose from local values up the chain of parents and demand exact
 * equality after every change, which exposes a kept value that was not cleared.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Compares each component within 0.0001, since sines and cosines in float do not give exact zeros.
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
  // The child lies 4 along world z from the parent. At heading 90 the parent's own x axis points
  // to world -z, so that is -4 along it, halved to -2 by the scale of 2.
  expectNear(child.transform().localPosition(), {-2, 0, 0});
  parent.transform().translate({0, 1, 0}, true);
  expectNear(child.transform().position(), {10, 1, 4});
  child.transform().setParent(nullptr);
  expectNear(child.transform().position(), {10, 1, 4});
  // The local scale was halved under the parent to keep the world size, and returns to 1 on
  // release.
  expectNear(child.transform().lossyScale(), {1, 1, 1});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  auto& o = SceneObject::create("a");
  // The angles come back as they went in, so results must lie in 0 to 360: 350, not -10.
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

namespace {

// The world pose worked out from the local poses alone, the way Transform does it.
Mat4 freshMatrix(const Transform& t) {
  // Scales first, then turns, then moves, with the parent's matrix applied last. The results are
  // compared exactly, so the order and grouping of the products must match Transform's, or
  // rounding alone could fail the test.
  Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(Mat4(1.0f), t.localScale());
  return t.parent() ? freshMatrix(*t.parent()) * local : local;
}
Quat freshRotation(const Transform& t) {
  // Built from the rotations alone, so scale plays no part. A root's rotation is returned as it
  // is; only a product is normalised.
  return t.parent() ? glm::normalize(freshRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}

// Every read fills the kept world pose; every change above must clear it, however far down.
void expectCurrent(const Transform& t) {
  EXPECT_EQ(t.localToWorld(), freshMatrix(t)) << t.object().name();
  EXPECT_EQ(t.worldToLocal(), glm::inverse(freshMatrix(t))) << t.object().name();
  EXPECT_EQ(t.rotation(), freshRotation(t)) << t.object().name();
  // The position is the local point sent through the parent's matrix, not read from the object's
  // own matrix, because the two can differ in the last bits.
  const Vec3 fresh = t.parent() ? Vec3(freshMatrix(*t.parent()) * Vec4(t.localPosition(), 1.0f)) : t.localPosition();
  EXPECT_EQ(t.position(), fresh) << t.object().name();
}

TEST_F(TransformTest, KeptWorldPoseFollowsEveryChangeAbove) {
  auto& a = SceneObject::create("a");
  auto& b = SceneObject::create("b", &a.transform());
  auto& c = SceneObject::create("c", &b.transform());
  auto& other = SceneObject::create("other");
  Transform* all[] = {&a.transform(), &b.transform(), &c.transform(), &other.transform()};
  auto check = [&] {
    // Reading all four also fills their kept poses, so the next change always meets values that
    // could be stale. Leaving out a check between two changes would weaken the second.
    for (Transform* t : all) expectCurrent(*t);
  };
  b.transform().setLocalPosition({0, 0, 2});
  c.transform().setLocalPosition({1, 0, 0});
  other.transform().setLocalScale({2, 2, 2});
  check();
  a.transform().setPosition({3, 0, 0});  // the grandparent moves
  check();
  // 3 from a, 2 along z from b and 1 along x from c, with nothing turned yet.
  expectNear(c.transform().position(), {4, 0, 2});
  a.transform().rotate({0, 90, 0});
  check();
  b.transform().setLocalScale({1, 0.5f, 1});
  check();
  c.transform().setPosition({0, 1, 0});  // through the parent's inverse
  check();
  // false keeps the local pose, so b and c jump in the world; the later release with true keeps
  // the world pose instead.
  b.transform().setParent(&other.transform(), false);  // a new parent, whose pose was kept too
  check();
  other.transform().setRotation(math::angleAxis(30, math::up));
  check();
  b.transform().setParent(nullptr, true);
  check();
  a.transform().setLocalPosition({5, 5, 5});  // no longer above b and c
  check();
  // A holder that comes to the origin and leaves it again: its children skip its matrix only while it
  // stands there unturned.
  auto& d = SceneObject::create("d", &a.transform());
  d.transform().setLocalPosition({0, 1, 2});
  const Transform* held[] = {&a.transform(), &d.transform()};
  // Arrives at the origin, leaves and returns, so both the skipped and the applied matrix are met,
  // in both directions of change.
  for (const Vec3& at : {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 0, 0)}) {
    // The identity rotation, w first; it undoes the quarter turn given to a earlier, so d's
    // expected position is a plain sum.
    a.transform().setLocalRotation(Quat(1, 0, 0, 0));
    a.transform().setLocalPosition(at);
    for (const Transform* t : held) expectCurrent(*t);
    expectNear(d.transform().position(), at + Vec3(0, 1, 2));
  }
}

}  // namespace
