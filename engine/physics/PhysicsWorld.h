#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class World;
class Collider;
class RigidBody;
namespace detail {
struct Owner;
struct WorldShape;
}  // namespace detail

// The physics of one World, a service reached through World::extension<PhysicsWorld>() (in destructors
// use object().world(), never World::current()). It runs in the Physics stage of each frame: fixed steps
// of 1/60 s paid for out of the frame's time (one step per headless frame), each followed by the contact
// events of that step: OnCollisionEnter to both objects of every solid contact that began, OnTriggerEnter
// to both objects of every contact that began with a trigger. Everything is single-threaded and
// deterministic: the same calls in the same order give the same results, bit for bit.
//
// Queries look at colliders as their transforms stand at the moment of the call (see autoSyncTransforms)
// and list colliders in the order they were created (by object, then by collider). Contacts between a
// body's colliders and others follow the layer of the object that carries the body.
class PhysicsWorld {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  // Settings.
  Vec3 gravity() const { return gravity_; }
  void setGravity(const Vec3& gravity);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
  // With automatic syncing (the default) every query first looks at where code has moved transforms since
  // the last look, at a cost per collider. Without it, queries see colliders as the last step left them
  // or as syncTransforms() found them: for batches of queries in which nothing moves.
  bool autoSyncTransforms() const { return autoSyncTransforms_; }
  void setAutoSyncTransforms(bool on) { autoSyncTransforms_ = on; }
  void syncTransforms();
  // A long frame runs at most this many steps; the rest of its time is dropped.
  int maxStepsPerFrame() const { return maxStepsPerFrame_; }
  void setMaxStepsPerFrame(int steps) { maxStepsPerFrame_ = steps < 1 ? 1 : steps; }

  // Contacts between two bodies that cannot turn and carry one capsule each (standing penguins) are
  // solved by the engine's own crowd pass after each step instead of by Bullet: one point per pair, no
  // turning, a fraction of the cost in a packed colony. On at first; off, Bullet solves them too.
  bool crowdContacts() const { return crowdContacts_; }
  void setCrowdContacts(bool on);

  // The layer collision matrix: whether colliders on layers a and b touch each other (all do at first).
  // Queries do not use it; they take a layer mask. Layers out of 0-31 are refused with a warning.
  bool layersCollide(int a, int b) const;
  void setLayersCollide(int a, int b, bool collide);
  void ignoreLayerCollision(int a, int b, bool ignore = true) { setLayersCollide(a, b, !ignore); }
  // The layers that layer `layer` touches, as a mask.
  LayerMask collisionMask(int layer) const;

  // Runs one fixed step now and sends its events (the frame hook calls this).
  void step();
  std::int64_t stepCount() const { return stepCount_; }

  // The first collider the ray enters (a ray starting inside a collider does not see it).
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                    LayerMask mask = layers::kDefaultRaycast,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
  // The first collider a moving sphere touches (colliders it overlaps at the start are not seen).
  std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                       float maxDistance = kInfinity, LayerMask mask = layers::kDefaultRaycast,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider that shares a point with the volume.
  std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask = layers::kAll,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
  std::vector<Collider*> overlapBox(const Vec3& center, const Vec3& halfExtents,
                                    const Quat& orientation = Quat(1, 0, 0, 0), LayerMask mask = layers::kAll,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
  std::vector<Collider*> overlapCapsule(const Vec3& point0, const Vec3& point1, float radius,
                                        LayerMask mask = layers::kAll,
                                        QueryTriggers triggers = QueryTriggers::UseGlobal);
  // The same, into a caller's list (cleared first) to spare the allocation; returns the count.
  std::size_t overlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                            LayerMask mask = layers::kAll, QueryTriggers triggers = QueryTriggers::UseGlobal);

  std::size_t colliderCount() const;  // colliders taking part now
  std::size_t bodyCount() const;      // rigid bodies taking part now

 private:
  friend class Collider;
  friend class RigidBody;
  struct Impl;

  // Called by the components.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void colliderChanged(Collider& collider);
  void addBody(RigidBody& body);
  void removeBody(RigidBody& body);
  void bodyChanged(RigidBody& body);  // kinematic switch: rebuilt before the next step
  void applyBodySettings(RigidBody& body);
  Vec3 bodyVelocity(const RigidBody& body) const;
  void setBodyVelocity(RigidBody& body, const Vec3& v);
  Vec3 bodyAngularVelocity(const RigidBody& body) const;
  void setBodyAngularVelocity(RigidBody& body, const Vec3& w);
  void addBodyForce(RigidBody& body, const Vec3& f, int mode, bool torque);
  bool bodySleeping(const RigidBody& body) const;
  void setBodySleeping(RigidBody& body, bool sleeping);

  static detail::Owner* bodyOwner(const RigidBody& body);
  void onFrame();
  void settle();  // gives every collider its Bullet object after components came, went or changed
  void rebuildOwner(detail::Owner& owner);
  void syncPoses();  // moves Bullet objects whose transforms code has moved
  void writeBack();  // moves transforms of dynamic bodies to where the step left them
  void solveCrowd();  // the crowd's contacts of the step just run
  void sendContactEvents();
  void collectQuery(const detail::WorldShape& shape, LayerMask mask, QueryTriggers triggers,
                    std::vector<Collider*>& out);
  bool hitsTriggers(QueryTriggers triggers) const;

  std::unique_ptr<Impl> impl_;
  World* world_;
  int hookId_ = 0;
  Vec3 gravity_{0, -9.81f, 0};
  bool queriesHitTriggers_ = true;
  bool autoSyncTransforms_ = true;
  bool crowdContacts_ = true;
  int maxStepsPerFrame_ = 8;
  double accumulator_ = 0;
  std::int64_t stepCount_ = 0;
  std::array<LayerMask, layers::kCount> matrix_;
};

}  // namespace engine
