/*
 * Lets a physics test build its scene in a few lines and see which contacts followed. The fixture
 * creates an object, tags it with its own name and places it before any collider or body is added
 * with the shared presets. A recorder added to an object copies each enter event as it arrives.
 * Because tag and name start out equal, a test can count contacts by the name it gave. Snapshots
 * of body states let two runs be compared.
 */
#pragma once
// Small scene builders and an event recorder for the physics tests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BodyPresets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Ground.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/WorldFixture.h"

namespace waddle::test {

// Remembers every contact event its object receives.
class ContactRecorder : public engine::Component {
 public:
  // Holds its own copies of the other object's name and tag, so a record can still be read after
  // that object is gone. Trigger events carry no contacts.
  struct Event {
    bool trigger;
    std::string otherName;
    std::string otherTag;
    engine::Vec3 relativeVelocity{0};
    std::vector<engine::ContactPoint> contacts;
    std::int64_t frame;
  };
  std::vector<Event> events;

  void OnCollisionEnter(const engine::Collision& c) override {
    events.push_back({false, c.object->name(), c.object->tag(), c.relativeVelocity, c.contacts, frameNow()});
  }
  void OnTriggerEnter(engine::Collider& other) override {
    events.push_back({true, other.object().name(), other.object().tag(), {}, {}, frameNow()});
  }
  // Counts one sort of event at a time: collisions by default, trigger entries when trigger is
  // true.
  int count(const std::string& tag, bool trigger = false) const {
    int n = 0;
    for (auto& e : events) n += e.otherTag == tag && e.trigger == trigger ? 1 : 0;
    return n;
  }

 private:
  static std::int64_t frameNow() { return engine::World::current().time().frameCount; }
};

class PhysicsFixture : public WorldFixture {
 protected:
  engine::PhysicsWorld& physics() { return world().extension<engine::PhysicsWorld>(); }

  engine::SceneObject& object(const std::string& name, const engine::Vec3& position, int layer = 0) {
    auto& o = engine::SceneObject::create(name);
    o.setTag(name);
    o.setLayer(layer);
    o.transform().setPosition(position);
    return o;
  }
  // A small dropped item (a meal) with the tuned body.
  engine::SceneObject& item(const std::string& name, const engine::Vec3& position, int layer = 0) {
    auto& o = object(name, position, layer);
    engine::presets::applySmallItem(o.addComponent<engine::SphereCollider>(), o.addComponent<engine::RigidBody>());
    return o;
  }
  // A penguin-sized body standing on its feet at `position`.
  engine::SceneObject& penguin(const std::string& name, const engine::Vec3& position, int layer = 8) {
    auto& o = object(name, position, layer);
    engine::presets::applyStanding(o.addComponent<engine::CapsuleCollider>(), o.addComponent<engine::RigidBody>());
    return o;
  }
  // Where the bodies are, how they are turned and how fast they go, to compare two runs bit for bit.
  static std::vector<float> bodyStates(const std::vector<engine::SceneObject*>& bodies) {
    std::vector<float> state;
    for (auto* o : bodies) {
      engine::Vec3 p = o->transform().position();
      engine::Quat q = o->transform().rotation();
      // Each body must have a RigidBody, since the result is used unchecked. Position, rotation
      // and velocity make ten floats per body, so three bodies give 30.
      engine::Vec3 v = o->getComponent<engine::RigidBody>()->velocity();
      state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z});
    }
    return state;
  }
  static void expectSameBits(const std::vector<float>& first, const std::vector<float>& second) {
    // The sizes must agree first: ASSERT leaves the function before memcmp could read past the
    // shorter vector. Comparing bytes also tells 0.0 from -0.0, which == would not.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  }
  static std::vector<std::string> names(const std::vector<engine::Collider*>& colliders) {
    std::vector<std::string> out;
    // Keeps the order and any repeats, so comparing names also checks the order of a query's
    // results.
    for (auto* c : colliders) out.push_back(c->object().name());
    return out;
  }
};

}  // namespace waddle::test
