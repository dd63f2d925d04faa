/*
 * Builds small scenes on a shared ground, lets simulated time pass and checks which contacts the
 * objects heard of and where the bodies ended up. Recorders go onto the objects before the frames
 * run, so that the first touch is caught. What is counted is the start of a contact, so a body
 * left resting for seconds must still show a single event. Several scenes change layers, trigger
 * flags or activity between runs, and others do so, or destroy objects, from inside a collision
 * handler.
 */
#include <gtest/gtest.h>

#include "tests/physics/PhysicsTestSupport.h"

using namespace engine;
using waddle::test::ContactRecorder;

namespace {

class ContactEventTest : public waddle::test::PhysicsFixture {};

TEST_F(ContactEventTest, DroppedSphereLandsOnTheFieldWithOneContactStart) {
  Ground ground = createGround();
  auto& fieldEvents = ground.field.addComponent<ContactRecorder>();
  auto& meal = item("Meal", {3, 20, 2});
  auto& events = meal.addComponent<ContactRecorder>();
  seconds(6);

  // Fatal on failure, because the following lines index the first event. The six seconds include a
  // long rest on the field, which must add no second start.
  ASSERT_EQ(events.events.size(), 1u);
  const auto& hit = events.events[0];
  EXPECT_EQ(hit.otherTag, "Field");
  EXPECT_FALSE(hit.trigger);
  // It met the field at about the speed of a 20-unit fall (sqrt(2 g h) = 19.8, less a little drag), going down.
  EXPECT_LT(hit.relativeVelocity.y, -17.0f);
  EXPECT_GT(hit.relativeVelocity.y, -20.0f);
  EXPECT_NEAR(hit.relativeVelocity.x, 0.0f, 1e-4f);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // from the field towards the meal
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.3f);

  // The field heard of the same contact from its side.
  ASSERT_EQ(fieldEvents.events.size(), 1u);
  EXPECT_EQ(fieldEvents.events[0].otherName, "Meal");
  // Compared exactly: the two sides must see the same velocity with opposite signs, not two
  // separate estimates of it.
  EXPECT_EQ(fieldEvents.events[0].relativeVelocity, -hit.relativeVelocity);
  EXPECT_NEAR(fieldEvents.events[0].contacts[0].normal.y, -1.0f, 1e-3f);

  // It rests where it fell, on the surface.
  Vec3 p = meal.transform().position();
  EXPECT_NEAR(p.x, 3.0f, 0.02f);
  EXPECT_NEAR(p.z, 2.0f, 0.02f);
  EXPECT_NEAR(p.y, presets::kSmallItemRadius, 0.03f);
  EXPECT_LT(glm::length(meal.getComponent<RigidBody>()->velocity()), 0.05f);
}

TEST_F(ContactEventTest, WhatFallsOffTheEdgeLandsOnTheFloorBelow) {
  createGround();
  auto& coin = item("Coin", {19.6f, 1, 0});
  auto& events = coin.addComponent<ContactRecorder>();
  seconds(4);
  // The one event has to be the floor's, so a brush against the field on the way down would fail
  // here too.
  ASSERT_EQ(events.events.size(), 1u);
  EXPECT_EQ(events.events[0].otherTag, "BottomPlane");
  EXPECT_NEAR(coin.transform().position().y, -GroundSettings{}.floorDepth + presets::kSmallItemRadius, 0.05f);
}

TEST_F(ContactEventTest, TriggerReportsEntryToBothSidesOnceAndDoesNotStopTheBody) {
  createGround();
  auto& zone = object("Zone", {0, 5, 0});
  // The box is given by its full size, so the zone spans heights 4.5 to 5.5 and the meal, starting
  // at 10, has to fall right through it.
  zone.addComponent<BoxCollider>(Vec3(4, 1, 4)).setTrigger(true);
  auto& zoneEvents = zone.addComponent<ContactRecorder>();
  auto& meal = item("Meal", {0, 10, 0});
  auto& mealEvents = meal.addComponent<ContactRecorder>();
  seconds(4);

  EXPECT_EQ(zoneEvents.count("Meal", true), 1);
  EXPECT_EQ(zoneEvents.count("Meal", false), 0);
  EXPECT_EQ(mealEvents.count("Zone", true), 1);
  EXPECT_EQ(mealEvents.count("Zone", false), 0);
  // It went through the trigger and landed on the field.
  EXPECT_EQ(mealEvents.count("Field"), 1);
  EXPECT_NEAR(meal.transform().position().y, presets::kSmallItemRadius, 0.03f);
}

TEST_F(ContactEventTest, LayersThatDoNotCollidePassThroughEachOther) {
  GroundSettings settings;
  Ground ground = createGround(settings);
  // The floor leaves layer 0 so that ignoring layers 9 and 0 opens the field alone and the floor
  // still catches the meal.
  ground.floor.setLayer(5);
  physics().ignoreLayerCollision(9, 0);
  auto& meal = item("Meal", {0, 3, 0}, 9);
  auto& events = meal.addComponent<ContactRecorder>();
  seconds(3);
  EXPECT_EQ(events.count("Field"), 0);
  EXPECT_EQ(events.count("BottomPlane"), 1);
  EXPECT_LT(meal.transform().position().y, -settings.floorDepth + 1);

  // Asked in the opposite order to the call that set it: ignoring a pair holds both ways round.
  EXPECT_FALSE(physics().layersCollide(0, 9));
  EXPECT_TRUE(physics().layersCollide(0, 5));
  EXPECT_EQ(physics().collisionMask(9), ~layers::mask(0));
}

TEST_F(ContactEventTest, ChangingTheMatrixAppliesToObjectsAlreadyInTheWorld) {
  createGround();
  auto& meal = item("Meal", {0, 3, 0}, 9);
  // Puts the meal into the simulation under the old matrix first; without this frame the test
  // would not cover a change made to an object already there.
  frames(1);
  physics().ignoreLayerCollision(9, 0);  // field and floor both on layer 0
  seconds(2);
  // Lower than the floor's surface, so the meal went through both the field and the floor.
  EXPECT_LT(meal.transform().position().y, -GroundSettings{}.floorDepth);
}

TEST_F(ContactEventTest, AHiddenObjectLeavesTheWorldAndComesBackAsANewContact) {
  createGround();
  auto& meal = item("Meal", {0, 2, 0});
  auto& events = meal.addComponent<ContactRecorder>();
  seconds(2);
  ASSERT_EQ(events.count("Field"), 1);

  // Hidden, it no longer rests on anything; shown again up high, it falls and lands anew.
  meal.setActive(false);
  // Moved while hidden: the frames that follow must neither pull it down nor put it back, hence
  // the exact comparison.
  meal.transform().setPosition({1, 5, 1});
  frames(30);
  EXPECT_EQ(meal.transform().position(), Vec3(1, 5, 1));
  meal.setActive(true);
  // Read before another frame runs, so that gravity has not yet added any speed.
  EXPECT_EQ(meal.getComponent<RigidBody>()->velocity(), Vec3(0));
  seconds(2);
  EXPECT_EQ(events.count("Field"), 2);
  EXPECT_NEAR(meal.transform().position().y, presets::kSmallItemRadius, 0.03f);
}

// Hides the other side of its first contact, as a penguin eating a meal does.
class Eater : public Component {
 public:
  int heard = 0;
  void OnCollisionEnter(const Collision& c) override {
    ++heard;
    // Only a meal is hidden, but the count above takes in other contacts as well, such as the
    // ground's.
    if (c.object->tag() == "Meal") c.object->setActive(false);
  }
};

TEST_F(ContactEventTest, AHandlerThatHidesTheOtherSideStopsItsEvent) {
  createGround();
  auto& pen = penguin("Penguin", {0, 0, 0});
  auto& eater = pen.addComponent<Eater>();
  // Lets the penguin's contact with the ground begin and be counted, so that the reset below
  // leaves only the meal to be heard.
  frames(5);
  eater.heard = 0;
  auto& meal = item("Meal", {0, 1.5f, 0});
  auto& mealEvents = meal.addComponent<ContactRecorder>();
  seconds(1);
  EXPECT_EQ(eater.heard, 1);
  EXPECT_FALSE(meal.activeSelf());
  // Holds only if the penguin's side is told first: its handler hides the meal, and the event
  // still due to the meal is then dropped.
  EXPECT_TRUE(mealEvents.events.empty());
  // The sphere reaches from height 0.3 to 2.1, clear of the field's surface at 0, so the penguin
  // alone is left to find.
  EXPECT_EQ(names(physics().overlapSphere({0, 1.2f, 0}, 0.9f)), std::vector<std::string>{"Penguin"});
}

TEST_F(ContactEventTest, DestroyingObjectsInAHandlerIsSafe) {
  class Destroyer : public Component {
   public:
    void OnCollisionEnter(const Collision& c) override {
      c.object->destroy();
      object().destroy();
    }
  };
  createGround();
  // A starts straight above B, so B lands first and is what A strikes. Had A met the field
  // instead, its handler would have destroyed the field and the collider count of 2 below would
  // fail.
  auto& a = item("A", {0, 3, 0});
  a.addComponent<Destroyer>();
  auto& b = item("B", {0, 1, 0});
  b.addComponent<ContactRecorder>();
  seconds(2);
  EXPECT_EQ(world().findObject("A"), nullptr);
  EXPECT_EQ(world().findObject("B"), nullptr);
  EXPECT_EQ(physics().bodyCount(), 0u);
  EXPECT_EQ(physics().colliderCount(), 2u);  // the ground
}

// Moves its object to another layer when it first touches the field, as a landing meal does.
class Lander : public Component {
 public:
  void OnCollisionEnter(const Collision& c) override {
    if (c.object->tag() == "Field") object().setLayer(9);
  }
};

TEST_F(ContactEventTest, ChangingLayerInAHandlerKeepsTheContactAndItsSingleEvent) {
  createGround();
  auto& meal = item("Meal", {0, 4, 0});
  meal.addComponent<Lander>();
  auto& events = meal.addComponent<ContactRecorder>();
  seconds(3);
  EXPECT_EQ(meal.layer(), 9);
  EXPECT_EQ(events.count("Field"), 1);
  EXPECT_NEAR(meal.transform().position().y, presets::kSmallItemRadius, 0.03f);
  // The field lies within this sphere too but is on another layer. Finding the meal by mask 9
  // shows that the new layer reached the physics world, not just the object.
  EXPECT_EQ(names(physics().overlapSphere({0, 0, 0}, 1, layers::mask(9))), std::vector<std::string>{"Meal"});
}

TEST_F(ContactEventTest, FurnitureHeldAsATriggerLetsThingsThroughAndStopsThemOnceFixed) {
  createGround();
  auto& table = object("Table", {0, 0.5f, 0}, 10);
  // Full size again: centred at 0.5, the top spans heights 0 to 1, which is why the second item
  // comes to rest at 1 plus its radius.
  auto& top = table.addComponent<BoxCollider>(Vec3(2, 1, 2));
  table.addComponent<RigidBody>().setKinematic(true);
  auto& tableEvents = table.addComponent<ContactRecorder>();
  top.setTrigger(true);  // picked up
  auto& first = item("First", {0, 3, 0});
  seconds(2);
  EXPECT_NEAR(first.transform().position().y, presets::kSmallItemRadius, 0.03f);  // fell through onto the field
  EXPECT_EQ(tableEvents.count("First", true), 1);
  // The held item does not see itself in a check that skips triggers.
  EXPECT_EQ(names(physics().overlapBox({0, 0.45f, 0}, {1, 0.5f, 1}, Quat(1, 0, 0, 0), layers::mask(10) | layers::mask(0),
                                       QueryTriggers::Ignore)),
            (std::vector<std::string>{"Field", "First"}));

  // The first item lies inside the table's volume, so it is taken away before the top turns solid
  // around it.
  first.setActive(false);
  top.setTrigger(false);  // fixed in place
  auto& second = item("Second", {0, 3, 0});
  seconds(2);
  EXPECT_NEAR(second.transform().position().y, 1.0f + presets::kSmallItemRadius, 0.03f);  // rests on the table
  EXPECT_EQ(tableEvents.count("Second", false), 1);
  EXPECT_NEAR(table.transform().position().y, 0.5f, 1e-5f);
}

TEST_F(ContactEventTest, CollidersBelowABodyMoveWithItAndTellBothObjects) {
  createGround();
  auto& root = object("Root", {0, 3, 0});
  auto& body = root.addComponent<RigidBody>();
  // The only collider hangs below the body's origin, so the body could tip over, and the resting
  // heights below assume it stays upright.
  body.setFreezeRotation(true);
  auto& rootEvents = root.addComponent<ContactRecorder>();
  auto& feet = SceneObject::create("Feet", &root.transform());
  feet.transform().setLocalPosition({0, -0.5f, 0});
  // The sphere's lowest point is 0.5 + 0.25 = 0.75 under the root, so the root rests at 0.75 and
  // the feet at 0.25. The child has no body of its own and its collider joins the root's.
  feet.addComponent<SphereCollider>(0.25f);
  auto& feetEvents = feet.addComponent<ContactRecorder>();
  seconds(3);
  EXPECT_NEAR(root.transform().position().y, 0.75f, 0.03f);
  EXPECT_NEAR(feet.transform().position().y, 0.25f, 0.03f);
  EXPECT_EQ(rootEvents.count("Field"), 1);
  EXPECT_EQ(feetEvents.count("Field"), 1);
  EXPECT_EQ(feet.getComponent<SphereCollider>()->attachedRigidBody(), &body);
}

TEST_F(ContactEventTest, AKinematicBodyMovedByCodePushesADynamicOne) {
  createGround();
  auto& ball = item("Ball", {0, 0.25f, 0});
  auto& ballEvents = ball.addComponent<ContactRecorder>();
  frames(10);
  auto& pusher = object("Pusher", {-2, 0.5f, 0});
  pusher.addComponent<BoxCollider>(Vec3(1, 1, 1));
  auto& kinematic = pusher.addComponent<RigidBody>();
  kinematic.setKinematic(true);
  // Forty steps of 0.1 take the box's centre from -2 to 2 and its leading face from -1.5 to 2.5,
  // driving the ball ahead of it. A frame runs after each step so that the box meets the ball
  // instead of jumping past it.
  for (int i = 0; i < 40; ++i) {
    pusher.transform().translate({0.1f, 0, 0}, true);
    frames(1);
  }
  EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-5f);  // not moved by gravity
  EXPECT_EQ(ballEvents.count("Pusher"), 1);
  EXPECT_GT(ball.transform().position().x, 2.0f);
}

}  // namespace
