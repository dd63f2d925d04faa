/*
 * Builds small physics scenes, lets them run and checks where the bodies end up, how fast they
 * move and which contacts they report. The fixture supplies the ground, penguins and small items,
 * and time passes only through frames, seconds or runFrame. Results are read from the transforms,
 * the RigidBody and, for collisions, a ContactRecorder that must be attached before the contact
 * happens. Tests that repeat a scene either destroy the old body and run a frame or reset the
 * World, so that one round cannot disturb the next.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/physics/PhysicsTestSupport.h"

using namespace engine;
using waddle::test::ContactRecorder;

namespace {

class BodyTest : public waddle::test::PhysicsFixture {};

TEST_F(BodyTest, APushedPenguinSlidesABoundedDistanceAndStops) {
  createGround();
  struct Case {
    float push;
    float minDistance, maxDistance;
  };
  // A belly slide (330-440) carries a penguin a few units; an attack (1000) clearly farther.
  const Case cases[] = {{330.34f, 1.5f, 4.0f}, {441.56f, 2.5f, 5.5f}, {1000.0f, 9.0f, 18.0f}};
  std::vector<float> travelled;
  for (const auto& c : cases) {
    auto& pen = penguin("Penguin", {0, 0, -9});
    auto& body = *pen.getComponent<RigidBody>();
    // Lets the penguin settle first, so that the starting position does not include any settling
    // movement.
    frames(20);
    Vec3 start = pen.transform().position();
    body.addForce({0, 0, c.push});
    int stoppedAt = -1;
    for (int frame = 1; frame <= 240 && stoppedAt < 0; ++frame) {
      frames(1);
      // Speed is read only after a frame has run. Before that the penguin is still at rest and
      // would count as stopped at once.
      if (glm::length(body.velocity()) < 0.01f) stoppedAt = frame;
    }
    ASSERT_GT(stoppedAt, 0) << "push " << c.push << " never stops";
    Vec3 travel = pen.transform().position() - start;
    EXPECT_GT(travel.z, c.minDistance) << "push " << c.push;
    EXPECT_LT(travel.z, c.maxDistance) << "push " << c.push;
    EXPECT_NEAR(travel.x, 0.0f, 1e-3f);
    EXPECT_NEAR(pen.transform().position().y, 0.0f, 0.02f) << "stays on the snow";
    // At 60 steps a second, 1.66 s is just under 100 frames.
    if (c.push < 500) {
      EXPECT_LE(stoppedAt, 100) << "a belly slide stops before its routine would stop it (1.66 s)";
    }
    travelled.push_back(travel.z);
    // The next penguin is placed on the same spot, so this one has to be gone from the world
    // first.
    pen.destroy();
    frames(1);
  }
  // Under steady friction the distance grows with the square of the starting speed. (1000 /
  // 441.56) squared is about 5.1, so a factor of 2.5 leaves plenty of room.
  EXPECT_GT(travelled[2], 2.5f * travelled[1]);
}

TEST_F(BodyTest, FramesPayForFixedStepsOutOfTheirTime) {
  auto& steps = physics();
  struct Case {
    float dt;
    int frames;
    std::int64_t expected;
  };
  const Case cases[] = {
      {Time::kFixedDelta, 10, 10},  // headless: one step a frame
      {1.0f / 30.0f, 10, 20},
      {1.0f / 120.0f, 10, 5},
      {1.0f / 45.0f, 3, 4},  // 4 steps' worth of time in 3 frames
      {1.0f, 1, 8},          // a stall runs at most 8 steps and drops the rest
  };
  // Time left over from one frame is carried to the next: at 1/45 s each frame brings 1.33 steps,
  // so three frames run 1, 1 and 2. The first four cases last a whole number of steps in total and
  // leave nothing over for the case that follows.
  for (const auto& c : cases) {
    std::int64_t before = steps.stepCount();
    for (int i = 0; i < c.frames; ++i) world().runFrame(c.dt);
    EXPECT_EQ(steps.stepCount() - before, c.expected) << "dt " << c.dt;
  }
}

TEST_F(BodyTest, ForceModesChangeTheVelocityAsTheyShould) {
  struct Case {
    ForceMode mode;
    float amount;
  };
  // Each gives a body of mass 2 a speed of 1 along x over one step.
  const Case cases[] = {
      {ForceMode::Force, 120}, {ForceMode::Acceleration, 60}, {ForceMode::Impulse, 2}, {ForceMode::VelocityChange, 1}};
  for (const auto& c : cases) {
    auto& o = object("Body", {0, 0, 0});
    o.addComponent<SphereCollider>(0.5f);
    auto& body = o.addComponent<RigidBody>();
    body.setMass(2);
    body.setUseGravity(false);
    frames(1);
    // With mass 2 and a step of 1/60 s, a force of 120 gives 120 / 2 / 60 = 1 and an acceleration
    // of 60 gives 60 / 60 = 1. The impulse of 2 is divided by the mass, and the velocity change
    // applies as it is.
    body.addForce({c.amount, 0, 0}, c.mode);
    frames(1);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f) << static_cast<int>(c.mode);
    // The new speed already moves the body within the same step, so one step at speed 1 covers
    // 1/60.
    EXPECT_NEAR(o.transform().position().x, 1.0f / 60.0f, 1e-4f) << static_cast<int>(c.mode);
    frames(1);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f) << "a force lasts one step: " << static_cast<int>(c.mode);
    o.destroy();
    frames(1);
  }
}

TEST_F(BodyTest, GravityKinematicAndFrozenAxesHoldTheBodyAsTold) {
  createGround();
  auto& floating = object("Floating", {0, 5, 0});
  floating.addComponent<SphereCollider>(0.5f);
  floating.addComponent<RigidBody>().setUseGravity(false);
  auto& held = object("Held", {2, 5, 0});
  held.addComponent<SphereCollider>(0.5f);
  held.addComponent<RigidBody>().setKinematic(true);
  auto& railed = object("Railed", {4, 5, 0});
  railed.addComponent<SphereCollider>(0.5f);
  auto& rail = railed.addComponent<RigidBody>();
  // Only the y axis is locked. Gravity stays on but cannot pull the body down, while x and z
  // remain free.
  rail.setFreezePosition({false, true, false});
  frames(60);
  EXPECT_EQ(floating.transform().position(), Vec3(0, 5, 0));
  EXPECT_EQ(held.transform().position(), Vec3(2, 5, 0));
  EXPECT_NEAR(railed.transform().position().y, 5.0f, 1e-5f);
  rail.addForce({0, 10, 10}, ForceMode::VelocityChange);
  frames(6);
  EXPECT_NEAR(railed.transform().position().y, 5.0f, 1e-5f);
  // A speed of 10 over 6 frames of 1/60 s covers about 1 unit; the limit of 0.9 allows for some
  // loss.
  EXPECT_GT(railed.transform().position().z, 0.9f);

  // Gravity back on: it falls. Kinematic off: it falls too.
  floating.getComponent<RigidBody>()->setUseGravity(true);
  held.getComponent<RigidBody>()->setKinematic(false);
  // Falling the 4.5 units to the resting height takes just under a second, which leaves the rest
  // of the time to settle.
  seconds(2);
  EXPECT_NEAR(floating.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(held.transform().position().y, 0.5f, 0.03f);
}

TEST_F(BodyTest, FrozenRotationKeepsAToppledBodyUpright) {
  createGround();
  auto drop = [&](const std::string& name, float x, bool freeze) -> SceneObject& {
    auto& o = object(name, {x, 2, 0});
    o.transform().setRotation(math::angleAxis(30, {0, 0, 1}));
    o.addComponent<BoxCollider>(Vec3(1, 1, 1));
    o.addComponent<RigidBody>().setFreezeRotation(freeze);
    return o;
  };
  auto& frozen = drop("Frozen", 0, true);
  auto& free = drop("Free", 4, false);
  // The rotation is kept before any step runs, so the later comparison covers the landing as well.
  Quat tilt = frozen.transform().rotation();
  seconds(3);
  EXPECT_LT(glm::length(frozen.transform().rotation() - tilt), 1e-5f);
  // The free one tips onto a face: its up axis ends on a world axis.
  Vec3 up = free.transform().up();
  // The box may come to rest on any face, so the largest component is tested instead of one fixed
  // axis.
  float aligned = std::max({std::fabs(up.x), std::fabs(up.y), std::fabs(up.z)});
  EXPECT_GT(aligned, 0.999f);
}

TEST_F(BodyTest, SmallItemsDroppedFromHighUpStayWhereTheyLand) {
  createGround();
  const Vec3 spots[] = {{0, 20, 0}, {10, 20, -6}, {-12, 20, 13}, {17.5f, 20, 0}, {0, 20, -18.2f}};
  std::vector<SceneObject*> items;
  for (const auto& p : spots) items.push_back(&item("Meal", p));
  // The fall from 20 units takes about two seconds, so the items have about three more in which
  // they could roll away.
  seconds(5);
  for (std::size_t i = 0; i < items.size(); ++i) {
    Vec3 p = items[i]->transform().position();
    EXPECT_NEAR(p.x, spots[i].x, 0.02f) << i;
    EXPECT_NEAR(p.z, spots[i].z, 0.02f) << i;
    EXPECT_NEAR(p.y, presets::kSmallItemRadius, 0.03f) << i;
  }
}

TEST_F(BodyTest, RoundBodiesRestOnTheFieldUpToItsRimAndFallPastIt) {
  createGround();
  // A capsule lying on its side, free to turn: it rests on both ends without rolling or tipping.
  auto& log = object("Log", {0, 1, 0});
  log.transform().setRotation(math::angleAxis(90, {0, 0, 1}));
  log.addComponent<CapsuleCollider>(0.3f, 2.0f);
  log.addComponent<RigidBody>();
  auto& inside = item("Inside", {18.9f, 1, 0});
  auto& beyond = item("Beyond", {0, 1, 19.3f});  // its centre past the rim, its side over the edge
  seconds(4);
  // Turned by 90 degrees, the capsule's long axis lies along x, so its centre rests one radius
  // above the ground.
  EXPECT_NEAR(log.transform().position().y, 0.3f, 0.02f);
  EXPECT_NEAR(std::fabs(log.transform().up().x), 1.0f, 1e-3f);
  EXPECT_NEAR(inside.transform().position().y, presets::kSmallItemRadius, 0.03f);
  EXPECT_NEAR(inside.transform().position().x, 18.9f, 0.02f);
  EXPECT_LT(beyond.transform().position().y, -5.0f);
}

TEST_F(BodyTest, BodiesRestOnTheGroundWhicheverEnteredTheWorldFirst) {
  // Bullet pairs objects in the order they entered it, which decides the side each contact is worked
  // out from.
  for (bool groundFirst : {true, false}) {
    World::reset();
    if (groundFirst) {
      createGround();
      // The frame puts the ground into the physics world before the others exist. In the other
      // round the frame further down does the same for the meal and the penguin.
      frames(1);
    }
    auto& meal = item("Meal", {2, 3, 0});
    auto& pen = penguin("Penguin", {-2, 0.5f, 0});
    auto& events = meal.addComponent<ContactRecorder>();
    frames(1);
    if (!groundFirst) createGround();
    seconds(3);
    EXPECT_NEAR(meal.transform().position().y, presets::kSmallItemRadius, 0.03f) << groundFirst;
    EXPECT_NEAR(pen.transform().position().y, 0.0f, 0.02f) << groundFirst;
    ASSERT_EQ(events.count("Field"), 1) << groundFirst;
    // The normal points from the ground up to the meal in both rounds, so the recorder's owner
    // gets it from its own side whichever body came first.
    EXPECT_NEAR(events.events[0].contacts[0].normal.y, 1.0f, 1e-3f) << groundFirst;
  }
}

// A body whose colliders hang on objects below it settles and sleeps like any other: its own moves do not
// read as moves made by code.
TEST_F(BodyTest, ABodyWithCollidersBelowItComesToRestAndSleeps) {
  createGround();
  auto& cart = object("Cart", {0, 2, 0});
  // The box reaches down to the cart's origin, while the wheels, centred on that height with
  // radius 0.1, reach 0.1 lower. The cart therefore stands on its wheels with its origin at 0.1.
  cart.addComponent<BoxCollider>(Vec3(1, 0.2f, 1), Vec3(0, 0.1f, 0));
  for (float x : {-0.4f, 0.4f}) {
    auto& wheel = SceneObject::create("Wheel", &cart.transform());
    wheel.transform().setLocalPosition({x, 0, 0});
    wheel.addComponent<SphereCollider>(0.1f);
  }
  auto& body = cart.addComponent<RigidBody>();
  // Both wheels lie on one line along x, so without this the cart could tip forwards or backwards.
  body.setFreezeRotation(true);
  seconds(4);
  EXPECT_NEAR(cart.transform().position().y, 0.1f, 0.02f);
  EXPECT_TRUE(body.isSleeping());
}

TEST_F(BodyTest, AHiddenBodyStopsAndComesBackAtRest) {
  createGround();
  auto& meal = item("Meal", {0, 10, 0});
  frames(30);
  // After half a second the item is still in mid-air, so any movement while it is hidden would
  // show in its height.
  float y = meal.transform().position().y;
  meal.setActive(false);
  frames(30);
  EXPECT_EQ(meal.transform().position().y, y);
  EXPECT_EQ(physics().bodyCount(), 0u);
  meal.setActive(true);
  auto& body = *meal.getComponent<RigidBody>();
  // Read before another frame runs: the speed of the interrupted fall is gone as soon as the body
  // is active again.
  EXPECT_EQ(body.velocity(), Vec3(0));
  frames(1);
  // One step of gravity from rest gives 9.81 / 60, about 0.16. A kept speed would be far larger.
  EXPECT_NEAR(body.velocity().y, -9.81f / 60.0f, 1e-3f);
}

// Same calls in the same order give the same world, bit for bit.
TEST_F(BodyTest, TheSimulationIsDeterministic) {
  auto run = [&] {
    // Each run starts from an empty world, so nothing left by the first can influence the second.
    World::reset();
    createGround();
    std::vector<SceneObject*> bodies;
    std::vector<std::string> log;
    for (int i = 0; i < 12; ++i) {
      // Odd places hold penguins and even ones items, so the bodies pushed and moved below at 1, 3
      // and 5 are all penguins.
      auto& o = i % 2 ? penguin("P" + std::to_string(i), {i * 0.3f - 2, 0, (i % 3) * 0.4f})
                      : item("M" + std::to_string(i), {i * 0.1f, 3.0f + i, 0.2f * i});
      bodies.push_back(&o);
    }
    bodies[1]->getComponent<RigidBody>()->addForce({400, 0, 120});
    bodies[3]->getComponent<RigidBody>()->addForce({-1000, 0, 300});
    for (int f = 0; f < 240; ++f) {
      world().runFrame(Time::kFixedDelta);
      // Moves a body by its transform in the middle of the run, so the repeatability also covers
      // positions set from code.
      if (f == 100) bodies[5]->transform().setPosition({1, 0, 1});
    }
    return bodyStates(bodies);
  };
  auto first = run();
  expectSameBits(first, run());
}

TEST_F(BodyTest, PenguinsBumpingIntoEachOtherBothHearOfIt) {
  createGround();
  auto& a = penguin("A", {0, 0, 0});
  auto& b = penguin("B", {3, 0, 0});
  auto& aEvents = a.addComponent<ContactRecorder>();
  auto& bEvents = b.addComponent<ContactRecorder>();
  frames(5);
  a.getComponent<RigidBody>()->addForce({1000, 0, 0});
  seconds(2);
  // A single event is expected on each side: the penguins meet once, and both recorders have to
  // hear of it.
  ASSERT_EQ(aEvents.count("B"), 1);
  ASSERT_EQ(bEvents.count("A"), 1);
  // The recorder also hears of other contacts, such as the ground, so the events are filtered by
  // tag.
  for (auto& e : aEvents.events)
    if (e.otherTag == "B") {
      EXPECT_GT(e.relativeVelocity.x, 10.0f);  // A came at B fast
      ASSERT_FALSE(e.contacts.empty());
      EXPECT_LT(e.contacts[0].normal.x, -0.9f);  // B pushed A back
    }
  EXPECT_GT(b.transform().position().x, 3.5f);  // knocked on
}

}  // namespace
