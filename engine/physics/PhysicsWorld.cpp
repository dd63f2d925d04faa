#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <btBulletDynamicsCommon.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Crowd.h"
#include "engine/physics/detail/QueryIndex.h"
#include "engine/physics/detail/RoundOnCylinder.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine {

namespace detail {

struct ColliderRecord;

constexpr std::uint64_t kNever = ~std::uint64_t{0};

// One Bullet collision object: a rigid body with its solid colliders, or a lone collider (static, or a
// trigger that rides along with a body).
struct Owner {
  RigidBody* body = nullptr;
  ColliderRecord* lone = nullptr;
  SceneObject* object = nullptr;  // whose transform places it
  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCollisionObject> loneObject;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<ColliderRecord*> solids;  // a body's solid colliders in creation order (compound child order)
  btTransform comOffset = btTransform::getIdentity();   // the Bullet pose relative to the object's pose
  btTransform comInverse = btTransform::getIdentity();  // and the object's relative to the Bullet pose
  bool rotationFrozen = false;                          // a body's, on every axis: its pose is not written back
  void setComOffset(const btTransform& offset) {
    comOffset = offset;
    comInverse = offset.inverse();
  }
  RigidBody* carrier = nullptr;    // a lone trigger's body
  std::uint64_t version = kNever;  // transform version last given to Bullet
  // What one change to the object's own transform adds to that version: its own, and that of each of the
  // body's colliders on objects below it, whose versions count their parents'.
  std::uint64_t versionPerMove = 1;
  int layer = 0;
  bool inWorld = false;
  bool rebuild = true;
  bool dynamic = false;
  bool trigger = false;
  bool moving = false;             // a body, or carried by one
  btVector3 preVelocity{0, 0, 0};  // a body's velocity before the step, for the contacts it makes
  // A body that cannot turn and carries one capsule: its contacts with others like it are the crowd's.
  bool crowd = false;
  // And, kept for each step's pass: its capsule's axis, half height and radius, its touching threshold
  // and its collider's seq.
  int crowdAxis = 1;
  float crowdHalf = 0, crowdRadius = 0;
  float crowdThreshold = 0;
  std::uint64_t crowdKey = 0;
  float faceThreshold = 0;  // a lone face's touching threshold
  // A crowd body resting on a face that stays put (the field's top) has that contact solved here instead
  // of by Bullet: the face's collider, the point, and what the solve needs of the body as the step began.
  struct Ground {
    ColliderRecord* with = nullptr;  // none while on no such face
    std::int64_t step = -1;          // the step that found it
    GroundPoint point{};
    btScalar approach = 0;     // the speed along the face's normal, for the bounce
    btVector3 slide{0, 0, 0};  // the way friction holds against
  };
  Ground ground;
  ColliderRecord* groundBefore = nullptr;  // the face it rested on after the step before
};

struct ColliderRecord {
  Collider* collider = nullptr;
  std::uint64_t orderObject = 0;
  std::uint64_t seq = 0;
  Owner* owner = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  WorldShape built;  // the sizes the Bullet shape was made for
  bool shapeDirty = true;
  bool unsettled = false;  // waits in Impl::unsettled to be given its Bullet object

  bool before(const ColliderRecord& o) const { return std::tie(orderObject, seq) < std::tie(o.orderObject, o.seq); }
};

}  // namespace detail

using detail::ColliderRecord;
using detail::kNever;
using detail::Owner;
using detail::WorldShape;

namespace {

btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat quat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

float dragToDamping(float drag) { return drag <= 0 ? 0.0f : 1.0f - std::exp(-drag); }

Owner* ownerOf(const btCollisionObject* o) { return o ? static_cast<Owner*>(o->getUserPointer()) : nullptr; }

// Marks the Bullet object of a body whose contacts with others like it are the crowd's (a spare index).
constexpr int kCrowdMark = 1;
// And the lone object of a face a crowd body may rest on: a still, solid, upright cylinder (the field).
constexpr int kFaceMark = 2;

// Which pairs of Bullet objects are worth a narrow-phase test: the layer matrix (through the proxies'
// group and mask), not two parts of one body, then at least one side must move and respond, or a trigger
// must meet a moving side.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const auto* c0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* c1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (c0->getUserIndex2() == kCrowdMark && c1->getUserIndex2() == kCrowdMark) return false;  // solved apart
    Owner* a = ownerOf(c0);
    Owner* b = ownerOf(c1);
    if (!a || !b) return false;
    // The colliders of one body never meet each other.
    RigidBody* bodyA = a->body ? a->body : a->carrier;
    RigidBody* bodyB = b->body ? b->body : b->carrier;
    if (bodyA && bodyA == bodyB) return false;
    if (a->dynamic || b->dynamic) return true;
    return (a->trigger || b->trigger) && (a->moving || b->moving);
  }
};

bool crowdShaped(const Owner& o);

btTransform objectPose(const SceneObject& o) {
  const Transform& t = o.transform();
  return btTransform(bt(t.rotation()), bt(t.position()));
}

btTransform shapePose(const WorldShape& s) { return btTransform(bt(s.rotation), bt(s.center)); }

std::unique_ptr<btCollisionShape> makeBulletShape(const WorldShape& s) {
  switch (s.kind) {
    case detail::ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case detail::ShapeKind::Capsule:
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.halfHeight);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.halfHeight);
      return std::make_unique<btCapsuleShape>(s.radius, 2 * s.halfHeight);
    case detail::ShapeKind::Box:
      return std::make_unique<btBoxShape>(bt(s.half));
    case detail::ShapeKind::Cylinder:
      if (s.axis == 0) return std::make_unique<btCylinderShapeX>(btVector3(s.halfHeight, s.radius, s.radius));
      if (s.axis == 2) return std::make_unique<btCylinderShapeZ>(btVector3(s.radius, s.radius, s.halfHeight));
      return std::make_unique<btCylinderShape>(btVector3(s.radius, s.halfHeight, s.radius));
  }
  return std::make_unique<btSphereShape>(s.radius);
}

bool sameSize(const WorldShape& a, const WorldShape& b) {
  return a.kind == b.kind && a.radius == b.radius && a.halfHeight == b.halfHeight && a.half == b.half &&
         a.axis == b.axis;
}

struct PairKey {
  std::uint64_t first, second;  // collider seqs, first in creation order
  friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

// One contact point of a step, between two colliders.
struct Touch {
  PairKey key;
  std::size_t order;  // manifold order, to keep equal keys as Bullet listed them
  ColliderRecord* a;  // first in creation order
  ColliderRecord* b;
  const btManifoldPoint* point;
  bool aIsBody0;
};

// The contacts of crowd bodies resting on a still face, taken from Bullet's narrow phase. Such a body has
// one point on the face and cannot turn, so Bullet's iterations come to a result that can be written down:
// the normal impulse that brings the approach to what the contact asks for (the bounce, the gap closed
// within the step, a share of a shallow overlap), then friction up to its limit along the way the body
// slides, and a share of a deep overlap taken out of the position. That is solved here, after Bullet's
// solver has applied gravity, forces and the body's other contacts, and before positions move on.
class GroundContacts {
 public:
  std::int64_t step = 0;
  std::vector<Owner*> resting;  // the bodies taken this step, in Bullet's order

  // Whether the crowd body `round`, awake, rests on `face` (a still, upright cylinder), which makes it this
  // step's contact for the ground solve.
  bool rest(const btCollisionObject& round, const btCollisionObject& face) {
    Owner* o = ownerOf(&round);
    Owner* g = ownerOf(&face);
    if (!o || !o->crowd || !g || !g->lone) return false;
    // On two faces at once, the second stays Bullet's.
    if (o->ground.step == step) return false;
    detail::AboveFace above;
    detail::GroundPoint point;
    const btTransform& facePose = face.getWorldTransform();
    // In reach as Bullet's contacts of the pair would be: the smaller of the two shapes' thresholds.
    if (!detail::aboveFace(*round.getCollisionShape(), round.getWorldTransform(), *face.getCollisionShape(), facePose,
                           above) ||
        !detail::restingPoint(above, facePose, std::min(o->crowdThreshold, g->faceThreshold), point))
      return false;
    // Of two ends in reach, for a body that cannot turn, the lower asks the more of the push and the higher
    // takes no part; but a deep overlap is pushed out of the positions alone, and then the higher end's
    // easing would count: Bullet keeps that one.
    if (point.otherEnd && !(point.depth > splitBelow)) return false;
    const btRigidBody& r = *o->rigid;
    Owner::Ground& ground = o->ground;
    ground.with = g->lone;
    ground.step = step;
    ground.point = point;
    ground.approach = point.up.dot(r.getLinearVelocity());
    // Friction's direction comes from the velocity with this step's forces, as Bullet's does.
    const btVector3 moving = r.getLinearVelocity() + r.getTotalForce() * r.getInvMass() * stepTime;
    ground.slide = moving - point.up * point.up.dot(moving);
    resting.push_back(o);
    return true;
  }

  void solve(const btContactSolverInfo& info) {
    const btScalar dt = info.m_timeStep;
    for (Owner* o : resting) {
      btRigidBody& r = *o->rigid;
      const btScalar invMass = r.getInvMass();
      const btVector3 response = r.getLinearFactor() * invMass;
      if (!r.isActive() || response.fuzzyZero()) continue;
      const btScalar mass = 1 / invMass;  // Bullet's effective mass for a body that cannot turn
      const Owner::Ground& g = o->ground;
      const btCollisionObject& face = *g.with->owner->loneObject;
      const btVector3& n = g.point.up;
      btVector3 v = r.getLinearVelocity();

      const btScalar restitution = r.getRestitution() * face.getRestitution();
      btScalar bounce = 0;
      if (std::abs(g.approach) >= info.m_restitutionVelocityThreshold)
        bounce = std::max<btScalar>(0, -g.approach * restitution);
      const btScalar depth = g.point.depth + info.m_linearSlop;
      const bool deep = info.m_splitImpulse && !(depth > info.m_splitImpulsePenetrationThreshold);
      btScalar wanted = bounce;
      if (depth > 0)
        wanted -= depth / dt;
      else if (!deep)
        wanted += -depth * info.m_erp2 / dt;
      const btScalar pushed = std::max<btScalar>(0, (wanted - n.dot(v)) * mass);
      v += response * n * pushed;

      if (pushed > 0) {
        btScalar friction = r.getFriction() * face.getFriction();
        friction = std::clamp<btScalar>(friction, -10, 10);
        btVector3 along, across;
        const btScalar sliding = g.slide.length2();
        if (sliding > SIMD_EPSILON) {
          along = g.slide / std::sqrt(sliding);
        } else {
          btPlaneSpace1(n, along, across);
        }
        const btScalar limit = friction * pushed;
        const btScalar held = std::clamp<btScalar>(-along.dot(v) * mass, -limit, limit);
        v += response * along * held;
      }
      r.setLinearVelocity(v);
      if (deep) {
        const btScalar out = std::max<btScalar>(0, -depth * info.m_erp2 / dt * mass);
        btTransform pose = r.getWorldTransform();
        pose.setOrigin(pose.getOrigin() + response * n * out * dt);
        r.setWorldTransform(pose);
      }
    }
  }

  btScalar stepTime = 0;
  btScalar splitBelow = -1e30f;  // overlaps deeper than this are pushed out of the positions
};

// Bullet's dispatcher, which hands a crowd body's pair with a face it rests on to the ground solve before
// Bullet makes anything of it; a pair Bullet worked on before (over the rim, in the air) loses Bullet's
// algorithm and points then. Every other pair goes Bullet's way.
class Dispatcher final : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, GroundContacts& ground)
      : btCollisionDispatcher(config), ground_(ground) {
    setNearCallback(&Dispatcher::nearPair);
  }

 private:
  static void nearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto& self = static_cast<Dispatcher&>(dispatcher);
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    btCollisionObject* round = a->getUserIndex2() == kCrowdMark ? a : b->getUserIndex2() == kCrowdMark ? b : nullptr;
    btCollisionObject* face = round == a ? b : a;
    // (An asleep body's pair is not looked at, by Bullet either: it lies where it lay.)
    if (round && face->getUserIndex2() == kFaceMark && round->isActive() &&
        info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE && self.ground_.rest(*round, *face)) {
      if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
      }
      return;
    }
    defaultNearCallback(pair, dispatcher, info);
  }

  GroundContacts& ground_;
};

// Bullet's solver, spared the bodies with nothing to solve: a body in no contact and no joint (a penguin
// standing on the field, whose rest there is solved apart, or one in the air) only takes this step's forces
// into its velocity. That is done here with the same operations the solver would use, so the result is the
// same to the bit, without the solver's copy of the body.
class SparingSolver final : public btSequentialImpulseConstraintSolver {
 public:
  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override {
    constexpr int kFree = -1, kInRow = -2;
    for (int i = 0; i < numBodies; ++i) bodies[i]->setCompanionId(kFree);
    // Only manifolds with points go on: the solver would take in the bodies of an empty one all the same.
    touching_.clear();
    for (int i = 0; i < numManifolds; ++i)
      if (manifolds[i]->getNumContacts() > 0) touching_.push_back(manifolds[i]);
    auto markRows = [&](int mark) {
      for (btPersistentManifold* m : touching_) {
        const_cast<btCollisionObject*>(m->getBody0())->setCompanionId(mark);
        const_cast<btCollisionObject*>(m->getBody1())->setCompanionId(mark);
      }
      for (int i = 0; i < numConstraints; ++i) {
        constraints[i]->getRigidBodyA().setCompanionId(mark);
        constraints[i]->getRigidBodyB().setCompanionId(mark);
      }
    };
    markRows(kInRow);
    constexpr int kGyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                                BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    solved_.clear();
    for (int i = 0; i < numBodies; ++i) {
      btCollisionObject* o = bodies[i];
      btRigidBody* rb = btRigidBody::upcast(o);
      if (o->getCompanionId() == kInRow || !rb || rb->getInvMass() == 0 || (rb->getFlags() & kGyroscopic) != 0) {
        solved_.push_back(o);
        continue;
      }
      // As the solver's body takes it in and writes it back, with no impulse in between.
      const btVector3 forceImpulse = rb->getTotalForce() * rb->getInvMass() * info.m_timeStep;
      const btVector3 torqueImpulse = rb->getTotalTorque() * rb->getInvInertiaTensorWorld() * info.m_timeStep;
      const btVector3 none(0, 0, 0);
      rb->setLinearVelocity((rb->getLinearVelocity() + none) + forceImpulse);
      rb->setAngularVelocity((rb->getAngularVelocity() + none) + torqueImpulse);
    }
    markRows(kFree);
    if (solved_.empty() && touching_.empty() && numConstraints == 0) return 0;
    return btSequentialImpulseConstraintSolver::solveGroup(solved_.data(), static_cast<int>(solved_.size()),
                                                           touching_.data(), static_cast<int>(touching_.size()),
                                                           constraints, numConstraints, info, debugDrawer, dispatcher);
  }

 private:
  std::vector<btCollisionObject*> solved_;
  std::vector<btPersistentManifold*> touching_;
};

// Bullet's world, with a quicker way to move bodies that do not spin (standing penguins, resting things):
// Bullet works out each body's next pose three times a step, turning the rotation into a quaternion and
// back each time, even when nothing turns. Bodies that spin, and fast ones whose motion Bullet sweeps,
// still go Bullet's way, in the same order as before.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  GroundContacts* ground = nullptr;  // solved before positions move on

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      if (body.isStaticOrKinematicObject()) continue;
      body.applyDamping(timeStep);
      if (still(body))
        body.getInterpolationWorldTransform() = moved(body, timeStep);
      else
        body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
    }
  }

  // Bullet works out every body's next pose here too, to find the fast ones: a still body's is quick, and
  // a body that would not be swept needs nothing more.
  void createPredictiveContacts(btScalar timeStep) override {
    releasePredictiveContacts();
    const int count = m_nonStaticRigidBodies.size();
    int run = 0;
    for (int i = 0; i < count; ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      if (!body.isActive() || body.isStaticOrKinematicObject() || !still(body)) continue;
      if (swept(body, moved(body, timeStep))) continue;
      if (run < i) createPredictiveContactsInternal(&m_nonStaticRigidBodies[run], i - run, timeStep);
      run = i + 1;
      body.setHitFraction(1.f);
    }
    if (run < count) createPredictiveContactsInternal(&m_nonStaticRigidBodies[run], count - run, timeStep);
  }

  void integrateTransforms(btScalar timeStep) override {
    if (ground) ground->solve(getSolverInfo());
    // Runs of bodies that need Bullet's own integration go to it as they stand in the list.
    const int count = m_nonStaticRigidBodies.size();
    int run = 0;
    for (int i = 0; i < count; ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      if (!body.isActive() || body.isStaticOrKinematicObject() || !still(body)) continue;
      const btTransform next = moved(body, timeStep);
      if (swept(body, next)) continue;
      if (run < i) integrateTransformsInternal(&m_nonStaticRigidBodies[run], i - run, timeStep);
      run = i + 1;
      body.setHitFraction(1.f);
      body.proceedToTransform(next);
    }
    if (run < count) integrateTransformsInternal(&m_nonStaticRigidBodies[run], count - run, timeStep);
    // (Bullet's speculative restitution, which would follow here, is never switched on.)
  }

 private:
  static bool still(const btRigidBody& body) { return body.getAngularVelocity().isZero(); }
  static btTransform moved(const btRigidBody& body, btScalar timeStep) {
    const btTransform& now = body.getWorldTransform();
    return btTransform(now.getBasis(), now.getOrigin() + body.getLinearVelocity() * timeStep);
  }
  // Whether Bullet would sweep this step's motion, to keep a fast body from passing through things.
  bool swept(const btRigidBody& body, const btTransform& next) const {
    const btScalar threshold = body.getCcdSquareMotionThreshold();
    return getDispatchInfo().m_useContinuous && threshold != 0 &&
           threshold < (next.getOrigin() - body.getWorldTransform().getOrigin()).length2();
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  btGjkEpaPenetrationDepthSolver depthSolver;
  GroundContacts ground;
  detail::RoundOnCylinderAlgorithm::CreateFunc roundOnCylinder{&depthSolver};
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config, ground};
  btDbvtBroadphase broadphase;
  SparingSolver solver;
  DynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  detail::CrowdSolver crowd;
  std::vector<detail::CrowdBody> crowdBodies;      // scratch: the crowd of a step
  std::vector<Owner*> crowdOwners;                 // parallel to crowdBodies
  std::vector<detail::CrowdContact> crowdTouches;  // the crowd's pairs in touch after the step

  std::vector<std::unique_ptr<ColliderRecord>> colliders;  // creation order
  detail::QueryIndex index;                                // parallel to `colliders`
  std::vector<std::unique_ptr<Owner>> owners;              // order of creation
  std::vector<PairKey> touching;                           // pairs in contact after the last step, sorted
  std::vector<PairKey> touchingNow;                        // scratch for the next `touching`
  std::vector<Touch> touches;                              // scratch: the contact points of a step
  std::vector<ColliderRecord*> unsettled;                  // colliders whose Bullet object may have to change
  std::uint64_t nextSeq = 1;
  bool structureDirty = false;
  std::size_t bodies = 0;

  Impl() {
    detail::RoundOnCylinderAlgorithm::registerWith(dispatcher, roundOnCylinder);
    dynamics.ground = &ground;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static objects only move when code moves them; the sync refreshes their boxes then.
    dynamics.setForceUpdateAllAabbs(false);
    // Bullet refiles a moving body in its broadphase tree each time the body leaves its box fattened by
    // this margin (0.05 at first). Refiling looks for new pairs, mostly the crowd's, which are dropped:
    // wider boxes refile a walking penguin a tenth as often. (The value is Bullet's own, for every world.)
    gDbvtMargin = 0.5f;
  }

  ~Impl() {
    for (auto& o : owners) removeFromBullet(*o);
  }

  void removeFromBullet(Owner& o) {
    if (!o.inWorld) return;
    if (o.rigid)
      dynamics.removeRigidBody(o.rigid.get());
    else
      dynamics.removeCollisionObject(o.loneObject.get());
    o.inWorld = false;
  }

  void eraseOwner(Owner* o) {
    removeFromBullet(*o);
    owners.erase(std::remove_if(owners.begin(), owners.end(), [o](auto& p) { return p.get() == o; }), owners.end());
  }

  void markUnsettled(ColliderRecord& rec) {
    if (!rec.unsettled) {
      rec.unsettled = true;
      unsettled.push_back(&rec);
    }
    structureDirty = true;
  }

  void purgeTouching(std::uint64_t seq) {
    auto either = [seq](const PairKey& k) { return k.first == seq || k.second == seq; };
    touching.erase(std::remove_if(touching.begin(), touching.end(), either), touching.end());
  }

  // Takes the collider out of its Bullet object (a body is taken out of Bullet until it is rebuilt, so
  // that it never points at a shape that is gone).
  void detach(ColliderRecord& rec) {
    Owner* o = rec.owner;
    if (!o) return;
    rec.owner = nullptr;
    if (o->body) {
      removeFromBullet(*o);
      o->rigid->setCollisionShape(&o->empty);
      if (o->compound) o->compound.reset();
      o->solids.erase(std::remove(o->solids.begin(), o->solids.end(), &rec), o->solids.end());
      o->rebuild = true;
    } else {
      eraseOwner(o);
    }
    structureDirty = true;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()), world_(&World::current()) {
  matrix_.fill(layers::kAll);
  impl_->dynamics.setGravity(bt(gravity_));
  hookId_ = world_->addHook(Stage::Physics, [this] { onFrame(); });
}

PhysicsWorld::~PhysicsWorld() {
  world_->removeHook(hookId_);
  // Components that outlive the service (never in practice: objects go first) forget it.
  for (auto& rec : impl_->colliders) {
    rec->collider->world_ = nullptr;
    rec->collider->record_ = nullptr;
  }
  for (auto& o : impl_->owners)
    if (o->body) {
      o->body->world_ = nullptr;
      o->body->owner_ = nullptr;
    }
}

// ---- settings ----

void PhysicsWorld::setGravity(const Vec3& g) {
  gravity_ = g;
  impl_->dynamics.setGravity(bt(g));
  for (auto& o : impl_->owners)
    if (o->body) {
      o->rigid->setGravity(o->body->useGravity() ? bt(g) : btVector3(0, 0, 0));
      if (o->dynamic) o->rigid->activate(true);
    }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a >= layers::kCount || b < 0 || b >= layers::kCount) return false;
  return (matrix_[a] & layers::mask(b)) != 0;
}

LayerMask PhysicsWorld::collisionMask(int layer) const {
  return layer >= 0 && layer < layers::kCount ? matrix_[layer] : 0;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= layers::kCount || b < 0 || b >= layers::kCount) {
    Log::warning("layer out of range 0-31: " + std::to_string(a < 0 || a >= layers::kCount ? a : b));
    return;
  }
  if (layersCollide(a, b) == collide) return;
  if (collide) {
    matrix_[a] |= layers::mask(b);
    matrix_[b] |= layers::mask(a);
  } else {
    matrix_[a] &= ~layers::mask(b);
    matrix_[b] &= ~layers::mask(a);
  }
  // Pairs already found were filtered with the old matrix: every object is added afresh.
  for (auto& o : impl_->owners) o->rebuild = true;
  impl_->structureDirty = true;
}

void PhysicsWorld::setCrowdContacts(bool on) {
  if (crowdContacts_ == on) return;
  crowdContacts_ = on;
  for (auto& o : impl_->owners) o->rebuild = true;
  impl_->structureDirty = true;
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies; }

// ---- registration ----

void PhysicsWorld::addCollider(Collider& c) {
  if (c.record_) return;
  if (c.seq_ == 0) c.seq_ = impl_->nextSeq++;
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = &c;
  rec->orderObject = c.object().serial();
  rec->seq = c.seq_;
  c.record_ = rec.get();
  c.world_ = this;
  auto& list = impl_->colliders;
  auto at = std::lower_bound(list.begin(), list.end(), rec, [](const auto& a, const auto& b) { return a->before(*b); });
  impl_->index.insert(static_cast<std::size_t>(at - list.begin()), c);
  ColliderRecord& placed = *rec;
  list.insert(at, std::move(rec));
  impl_->markUnsettled(placed);
}

void PhysicsWorld::removeCollider(Collider& c) {
  ColliderRecord* rec = c.record_;
  if (!rec) return;
  impl_->detach(*rec);
  impl_->purgeTouching(rec->seq);
  for (auto& o : impl_->owners) {
    if (o->ground.with == rec) o->ground.with = nullptr;
    if (o->groundBefore == rec) o->groundBefore = nullptr;
  }
  if (rec->unsettled) {
    auto& u = impl_->unsettled;
    u.erase(std::remove(u.begin(), u.end(), rec), u.end());
  }
  auto& list = impl_->colliders;
  auto at = std::find_if(list.begin(), list.end(), [rec](auto& p) { return p.get() == rec; });
  if (at != list.end()) {
    impl_->index.erase(static_cast<std::size_t>(at - list.begin()));
    list.erase(at);
  }
  c.record_ = nullptr;
  c.world_ = nullptr;
  impl_->structureDirty = true;
}

void PhysicsWorld::colliderChanged(Collider& c) {
  ColliderRecord* rec = c.record_;
  if (!rec) return;
  rec->shapeDirty = true;
  auto& list = impl_->colliders;
  auto at = std::find_if(list.begin(), list.end(), [rec](auto& p) { return p.get() == rec; });
  if (at != list.end()) impl_->index.invalidate(static_cast<std::size_t>(at - list.begin()));
  impl_->markUnsettled(*rec);
}

void PhysicsWorld::addBody(RigidBody& b) {
  if (b.owner_) return;
  if (b.seq_ == 0) b.seq_ = impl_->nextSeq++;
  auto o = std::make_unique<Owner>();
  o->body = &b;
  o->object = &b.object();
  o->moving = true;
  btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, &o->empty, btVector3(1, 1, 1));
  o->rigid = std::make_unique<btRigidBody>(info);
  o->rigid->setUserPointer(o.get());
  o->rigid->setLinearVelocity(bt(b.velocity_));
  o->rigid->setAngularVelocity(bt(b.angularVelocity_));
  b.owner_ = o.get();
  b.world_ = this;
  impl_->owners.push_back(std::move(o));
  ++impl_->bodies;
  impl_->structureDirty = true;
  // Colliders on the object and below it now belong to this body.
  for (Collider* c : b.object().getComponentsInChildren<Collider>(true))
    if (c->record_) impl_->markUnsettled(*c->record_);
}

void PhysicsWorld::removeBody(RigidBody& b) {
  Owner* o = b.owner_;
  if (!o) return;
  impl_->removeFromBullet(*o);
  o->rigid->setCollisionShape(&o->empty);
  // Its colliders fall to the next body up, or become static. (No walk through the hierarchy here: this
  // runs while objects are being torn down.)
  for (ColliderRecord* rec : o->solids) {
    rec->owner = nullptr;
    impl_->markUnsettled(*rec);
  }
  for (auto& other : impl_->owners)
    if (other->carrier == &b) {
      other->carrier = nullptr;
      other->rebuild = true;
      impl_->markUnsettled(*other->lone);
    }
  // A body that leaves the world comes back at rest.
  b.velocity_ = Vec3(0);
  b.angularVelocity_ = Vec3(0);
  impl_->eraseOwner(o);
  --impl_->bodies;
  b.owner_ = nullptr;
  b.world_ = nullptr;
  impl_->structureDirty = true;
}

void PhysicsWorld::bodyChanged(RigidBody& b) {
  if (!b.owner_) return;
  b.owner_->rebuild = true;
  impl_->structureDirty = true;
}

namespace {

void applySettings(Owner& o, const Vec3& gravity) {
  RigidBody& b = *o.body;
  btRigidBody& r = *o.rigid;
  r.setDamping(dragToDamping(b.drag()), dragToDamping(b.angularDrag()));
  AxisLock fr = b.freezeRotation(), fp = b.freezePosition();
  o.rotationFrozen = fr == AxisLock::all();
  r.setAngularFactor(btVector3(fr.x ? 0 : 1, fr.y ? 0 : 1, fr.z ? 0 : 1));
  r.setLinearFactor(btVector3(fp.x ? 0 : 1, fp.y ? 0 : 1, fp.z ? 0 : 1));
  if (b.useGravity()) {
    r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(bt(gravity));
  } else {
    r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(btVector3(0, 0, 0));
  }
  if (!b.isKinematic()) {
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = r.getCollisionShape();
    float mass = std::max(b.mass(), 1e-4f);
    if (shape == &o.empty) {
      inertia = btVector3(1, 1, 1) * (0.4f * mass);
    } else {
      shape->calculateLocalInertia(mass, inertia);
    }
    r.setMassProps(mass, inertia);
    r.updateInertiaTensor();
  }
}

}  // namespace

void PhysicsWorld::applyBodySettings(RigidBody& b) {
  Owner* o = b.owner_;
  if (!o) return;
  applySettings(*o, gravity_);
  if (o->dynamic) o->rigid->activate(true);
  // A body that may turn now (or no longer) leaves the crowd (or joins it): its pairs are found afresh.
  if (o->inWorld && o->crowd != (crowdContacts_ && crowdShaped(*o))) {
    o->rebuild = true;
    impl_->structureDirty = true;
  }
}

// ---- structure: which Bullet object carries which collider ----

namespace {

// The version that changes when anything placing the Bullet object moves.
std::uint64_t ownerVersion(const Owner& o) {
  if (o.lone) return o.lone->collider->transform().version();
  std::uint64_t v = o.object->transform().version();
  for (const ColliderRecord* rec : o.solids)
    if (&rec->collider->object() != o.object) v += rec->collider->transform().version();
  return v;
}

void buildShape(ColliderRecord& rec, const WorldShape& now) {
  rec.built = now;
  rec.shape = makeBulletShape(now);
  rec.shapeDirty = false;
}

// Where a body's collider sits relative to the body's object (scale included, as Bullet has none).
btTransform offsetInBody(const ColliderRecord& rec, const Owner& o, const WorldShape& now) {
  const Collider& c = *rec.collider;
  if (&c.object() == o.object)
    return btTransform(btQuaternion::getIdentity(), bt(c.transform().lossyScale() * c.center()));
  return objectPose(*o.object).inverse() * shapePose(now);
}

// Whether the body's contacts with others like it can be the crowd's: it responds to contacts, cannot turn
// and carries exactly one collider, a capsule.
bool crowdShaped(const Owner& o) {
  return o.body && !o.body->isKinematic() && o.solids.size() == 1 && o.solids[0]->shape &&
         o.solids[0]->built.kind == detail::ShapeKind::Capsule && o.body->freezeRotation() == AxisLock::all();
}

// The collider of a Bullet object that carries just one, else nullptr.
ColliderRecord* onlyRecord(const Owner& o) {
  if (o.lone) return o.lone;
  return o.solids.size() == 1 ? o.solids[0] : nullptr;
}

ColliderRecord* recordIn(const Owner& o, int index) {
  if (ColliderRecord* only = onlyRecord(o)) return only;
  if (index >= 0 && static_cast<std::size_t>(index) < o.solids.size()) return o.solids[index];
  return nullptr;
}

}  // namespace

namespace {

// The owners are walked several times a step, each one and its Bullet body far from the next in memory:
// the walks ask for the ones a few places ahead while working on this one. What is asked for: what
// the object's transform, the Bullet body's pose and motion, or both.
enum class Ahead { Object, Body, Both };
template <Ahead what>
void fetchAhead(const std::vector<std::unique_ptr<Owner>>& owners, std::size_t i) {
  if (i + 8 < owners.size()) _mm_prefetch(reinterpret_cast<const char*>(owners[i + 8].get()), _MM_HINT_T0);
  if (i + 4 >= owners.size()) return;
  const Owner& o = *owners[i + 4];
  if constexpr (what != Ahead::Body) _mm_prefetch(reinterpret_cast<const char*>(&o.object->transform()), _MM_HINT_T0);
  if (what != Ahead::Object && o.rigid) {
    _mm_prefetch(reinterpret_cast<const char*>(&o.rigid->getWorldTransform()), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(&o.rigid->getLinearVelocity()), _MM_HINT_T0);
  }
}

}  // namespace

detail::Owner* PhysicsWorld::bodyOwner(const RigidBody& body) { return body.owner_; }

void PhysicsWorld::settle() {
  auto& im = *impl_;
  if (!im.structureDirty) return;
  std::vector<ColliderRecord*> todo = std::move(im.unsettled);
  im.unsettled.clear();
  std::sort(todo.begin(), todo.end(), [](const ColliderRecord* a, const ColliderRecord* b) { return a->before(*b); });
  for (ColliderRecord* r : todo) {
    ColliderRecord& rec = *r;
    rec.unsettled = false;
    Collider& c = *rec.collider;
    RigidBody* carrier = c.attachedRigidBody();
    Owner* body = carrier ? carrier->owner_ : nullptr;
    if (rec.shapeDirty) {
      im.detach(rec);
      buildShape(rec, c.worldShape());
    }
    if (body && !c.isTrigger()) {
      if (rec.owner != body) {
        im.detach(rec);
        im.removeFromBullet(*body);
        body->rigid->setCollisionShape(&body->empty);
        body->compound.reset();
        auto at = std::lower_bound(body->solids.begin(), body->solids.end(), &rec,
                                   [](const ColliderRecord* a, const ColliderRecord* b) { return a->before(*b); });
        body->solids.insert(at, &rec);
        body->rebuild = true;
        rec.owner = body;
      }
    } else {
      if (!rec.owner || rec.owner->body) {
        im.detach(rec);
        auto o = std::make_unique<Owner>();
        o->lone = &rec;
        o->object = &c.object();
        o->loneObject = std::make_unique<btCollisionObject>();
        o->loneObject->setUserPointer(o.get());
        rec.owner = o.get();
        im.owners.push_back(std::move(o));
      }
      Owner& lone = *rec.owner;
      if (lone.carrier != carrier || lone.trigger != c.isTrigger()) {
        lone.carrier = carrier;
        lone.rebuild = true;
      }
    }
  }
  for (std::size_t i = 0; i < im.owners.size(); ++i)
    if (im.owners[i]->rebuild) rebuildOwner(*im.owners[i]);
  im.structureDirty = false;
}

void PhysicsWorld::rebuildOwner(Owner& o) {
  auto& im = *impl_;
  im.removeFromBullet(o);
  o.layer = o.object->layer();
  int group = static_cast<int>(layers::mask(o.layer));
  int mask = static_cast<int>(matrix_[o.layer]);
  if (o.body) {
    RigidBody& b = *o.body;
    btRigidBody& r = *o.rigid;
    r.setCollisionShape(&o.empty);
    o.compound.reset();
    btTransform objW = objectPose(*o.object);
    std::vector<btTransform> offsets;
    offsets.reserve(o.solids.size());
    for (ColliderRecord* rec : o.solids) {
      WorldShape now = rec->collider->worldShape();
      if (rec->shapeDirty || !rec->shape || !sameSize(now, rec->built)) buildShape(*rec, now);
      offsets.push_back(offsetInBody(*rec, o, now));
    }
    o.setComOffset(btTransform::getIdentity());
    if (o.solids.size() == 1) {
      o.setComOffset(offsets[0]);
      r.setCollisionShape(o.solids[0]->shape.get());
    } else if (o.solids.size() > 1) {
      o.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(o.solids.size()));
      for (std::size_t k = 0; k < o.solids.size(); ++k) o.compound->addChildShape(offsets[k], o.solids[k]->shape.get());
      r.setCollisionShape(o.compound.get());
    }
    o.dynamic = !b.isKinematic();
    o.moving = true;
    o.trigger = false;
    if (b.isKinematic()) {
      r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      r.setMassProps(0, btVector3(0, 0, 0));
      r.setLinearVelocity(btVector3(0, 0, 0));
      r.setAngularVelocity(btVector3(0, 0, 0));
      r.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      r.setCollisionFlags(r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      r.forceActivationState(ACTIVE_TAG);
      r.setDeactivationTime(0);
    }
    applySettings(o, gravity_);
    PhysicsMaterial m = o.solids.empty() ? PhysicsMaterial{} : o.solids[0]->collider->material();
    r.setFriction(m.friction);
    r.setRestitution(m.bounciness);
    // Small fast bodies (a meal falling from high up) sweep their motion so they cannot pass through.
    if (!o.solids.empty()) {
      btVector3 mn, mx;
      r.getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 ext = (mx - mn) * 0.5f;
      float smallest = std::min({ext.x(), ext.y(), ext.z()});
      r.setCcdMotionThreshold(smallest);
      r.setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
      r.setCcdMotionThreshold(0);
    }
    btTransform pose = objW * o.comOffset;
    r.setWorldTransform(pose);
    r.setInterpolationWorldTransform(pose);
    r.updateInertiaTensor();
    o.versionPerMove = 1;
    for (const ColliderRecord* rec : o.solids)
      if (&rec->collider->object() != o.object) ++o.versionPerMove;
    o.crowd = crowdContacts_ && crowdShaped(o);
    if (o.crowd) {
      const auto& capsule = static_cast<const btCapsuleShape&>(*o.solids[0]->shape);
      o.crowdAxis = capsule.getUpAxis();
      o.crowdHalf = capsule.getHalfHeight();
      o.crowdRadius = capsule.getRadius();
      o.crowdThreshold = capsule.getContactBreakingThreshold(gContactBreakingThreshold);
      o.crowdKey = o.solids[0]->seq;
    }
    r.setUserIndex2(o.crowd ? kCrowdMark : 0);  // for the pair filter, which then needs no look at the owner
    im.dynamics.addRigidBody(&r, group, mask);
  } else {
    ColliderRecord& rec = *o.lone;
    Collider& c = *rec.collider;
    WorldShape now = c.worldShape();
    if (rec.shapeDirty || !rec.shape || !sameSize(now, rec.built)) buildShape(rec, now);
    btCollisionObject& co = *o.loneObject;
    co.setCollisionShape(rec.shape.get());
    co.setWorldTransform(shapePose(now));
    co.setInterpolationWorldTransform(shapePose(now));
    o.trigger = c.isTrigger();
    o.dynamic = false;
    o.moving = o.carrier != nullptr;
    int flags = 0;
    if (o.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= o.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    co.setCollisionFlags(flags);
    const bool face = !o.trigger && !o.moving && rec.built.kind == detail::ShapeKind::Cylinder && rec.built.axis == 1;
    co.setUserIndex2(face ? kFaceMark : 0);
    o.faceThreshold = rec.shape->getContactBreakingThreshold(gContactBreakingThreshold);
    // A static object never wakes a sleeping body on its own: a field full of sleeping bodies costs nothing.
    co.forceActivationState(o.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    co.setFriction(c.material().friction);
    co.setRestitution(c.material().bounciness);
    im.dynamics.addCollisionObject(&co, group, mask);
  }
  o.version = ownerVersion(o);
  o.inWorld = true;
  o.rebuild = false;
}

void PhysicsWorld::syncPoses() {
  auto& im = *impl_;
  for (std::size_t i = 0; i < im.owners.size(); ++i) {
    fetchAhead<Ahead::Object>(im.owners, i);
    Owner& o = *im.owners[i];
    if (!o.inWorld) continue;
    if (o.object->layer() != o.layer) {
      rebuildOwner(o);
      continue;
    }
    std::uint64_t v = ownerVersion(o);
    if (v == o.version) continue;
    if (o.lone) {
      // Moved, perhaps by being hung under a body: then it is the body's now.
      if (o.lone->collider->attachedRigidBody() != o.carrier) {
        im.markUnsettled(*o.lone);
        continue;
      }
      WorldShape now = o.lone->collider->worldShape();
      if (!sameSize(now, o.lone->built)) {
        rebuildOwner(o);
        continue;
      }
      o.loneObject->setWorldTransform(shapePose(now));
      if (!o.moving) im.dynamics.updateSingleAabb(o.loneObject.get());
    } else {
      // The colliders' offsets within the body follow their own transforms (children may move alone);
      // a new size needs a new Bullet shape.
      bool resized = false, regrouped = false;
      for (std::size_t k = 0; k < o.solids.size() && !resized; ++k) {
        ColliderRecord& rec = *o.solids[k];
        const bool own = &rec.collider->object() == o.object;
        // A collider below the body may have been hung elsewhere.
        if (!own && rec.collider->attachedRigidBody() != o.body) im.markUnsettled(rec);
        // On the body's own object only the sizes matter here (its offset follows the scale alone).
        WorldShape now = own ? detail::sizeShape(rec.collider->localShape(), rec.collider->transform().lossyScale())
                             : rec.collider->worldShape();
        if (!sameSize(now, rec.built)) {
          resized = true;
        } else if (o.solids.size() == 1) {
          o.setComOffset(offsetInBody(rec, o, now));
        } else if (&rec.collider->object() != o.object) {
          o.compound->updateChildTransform(static_cast<int>(k), offsetInBody(rec, o, now), false);
          regrouped = true;
        }
      }
      if (resized) {
        rebuildOwner(o);
        continue;
      }
      if (regrouped) o.compound->recalculateLocalAabb();
      btTransform pose = objectPose(*o.object) * o.comOffset;
      btRigidBody& r = *o.rigid;
      r.setWorldTransform(pose);
      if (o.dynamic)
        r.setInterpolationWorldTransform(pose);  // a kinematic body keeps its last pose: Bullet
                                                 // turns the move into its velocity
      r.activate(true);
    }
    o.version = v;
  }
}

void PhysicsWorld::writeBack() {
  const auto& owners = impl_->owners;
  for (std::size_t i = 0; i < owners.size(); ++i) {
    fetchAhead<Ahead::Both>(owners, i);
    Owner& o = *owners[i];
    if (!o.body || !o.dynamic || !o.inWorld || !o.rigid->isActive()) continue;
    btTransform objW = o.rigid->getWorldTransform() * o.comInverse;
    Transform& t = o.object->transform();
    // Nothing has moved the object since the sync before the step (o.version is its version), so each
    // change made here adds the same to the version, as worked out when the body was built.
    t.setPosition(vec(objW.getOrigin()));
    o.version += o.versionPerMove;
    if (!o.rotationFrozen) {
      t.setRotation(glm::normalize(quat(objW.getRotation())));
      o.version += o.versionPerMove;
    }
  }
}

// ---- stepping and events ----

void PhysicsWorld::onFrame() {
  float dt = world_->time().deltaTime;
  int steps = 0;
  if (dt == Time::kFixedDelta) {
    steps = 1;  // a headless frame is exactly one step
  } else if (dt > 0) {
    constexpr double h = 1.0 / 60.0;
    accumulator_ += dt;
    steps = static_cast<int>((accumulator_ + 1e-7) / h);
    accumulator_ = std::max(0.0, accumulator_ - steps * h);
    if (steps > maxStepsPerFrame_) {
      steps = maxStepsPerFrame_;
      accumulator_ = 0;
    }
  }
  for (int i = 0; i < steps; ++i) step();
}

void PhysicsWorld::step() {
  settle();
  syncPoses();
  settle();  // for colliders that moved into or out of a body
  auto& ground = impl_->ground;
  ground.step = stepCount_;
  ground.stepTime = kFixedStep;
  const btContactSolverInfo& solverInfo = impl_->dynamics.getSolverInfo();
  ground.splitBelow = solverInfo.m_splitImpulse ? solverInfo.m_splitImpulsePenetrationThreshold : -1e30f;
  ground.resting.clear();
  const auto& owners = impl_->owners;
  for (std::size_t i = 0; i < owners.size(); ++i) {
    fetchAhead<Ahead::Body>(owners, i);
    Owner* o = owners[i].get();
    // Which face each crowd body rests on is found again by the narrow phase for bodies awake; a sleeping
    // one stays where it lay. A face that left the world holds nothing.
    Owner::Ground& g = o->ground;
    o->groundBefore = g.with;
    if (g.with) {
      const bool faceGone = !g.with->owner || !g.with->owner->inWorld;
      if (!o->crowd || !o->inWorld || faceGone || o->rigid->isActive()) g.with = nullptr;
    }
    if (!o->body || !o->inWorld) continue;
    btRigidBody& r = *o->rigid;
    o->preVelocity = r.getLinearVelocity();
    // A body that cannot turn and does not spin gets no gyroscopic impulse (it would be exactly zero):
    // spare the solver working it out for every standing body.
    const bool still = r.getAngularFactor().isZero() && r.getAngularVelocity().isZero();
    const int flags = r.getFlags();
    const int gyroscopic = still ? 0 : BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    if ((flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) != gyroscopic)
      r.setFlags((flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) | gyroscopic);
  }
  impl_->dynamics.stepSimulation(kFixedStep, 0, kFixedStep);
  solveCrowd();
  ++stepCount_;
  writeBack();
  // Without automatic syncing, queries see the world as each step leaves it.
  if (!autoSyncTransforms_) syncTransforms();
  sendContactEvents();
}

void PhysicsWorld::solveCrowd() {
  auto& im = *impl_;
  auto& bodies = im.crowdBodies;
  auto& owners = im.crowdOwners;
  bodies.clear();
  owners.clear();
  for (std::size_t i = 0; i < im.owners.size(); ++i) {
    fetchAhead<Ahead::Body>(im.owners, i);
    Owner& o = *im.owners[i];
    if (!o.crowd || !o.inWorld) continue;
    const btRigidBody& r = *o.rigid;
    const btTransform& pose = r.getWorldTransform();
    const btVector3 half = pose.getBasis().getColumn(o.crowdAxis) * o.crowdHalf;
    detail::CrowdBody b;
    b.key = o.crowdKey;
    b.a = vec(pose.getOrigin() - half);
    b.b = vec(pose.getOrigin() + half);
    b.radius = o.crowdRadius;
    b.threshold = o.crowdThreshold;
    b.invMass = r.getInvMass();
    b.linearFactor = vec(r.getLinearFactor());
    b.friction = r.getFriction();
    b.bounciness = r.getRestitution();
    b.layerBit = layers::mask(o.layer);
    b.touches = matrix_[o.layer];
    b.awake = r.isActive();
    b.velocity = vec(r.getLinearVelocity());
    bodies.push_back(b);
    owners.push_back(&o);
  }
  im.crowd.solve(bodies, im.crowdTouches);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const detail::CrowdBody& b = bodies[i];
    if (!b.pushed && !b.woken) continue;
    btRigidBody& r = *owners[i]->rigid;
    if (b.woken) r.activate(true);
    r.setLinearVelocity(bt(b.velocity));
    if (b.shift != Vec3(0)) {
      btTransform pose = r.getWorldTransform();
      pose.setOrigin(pose.getOrigin() + bt(b.shift));
      r.setWorldTransform(pose);
      r.setInterpolationWorldTransform(pose);
    }
  }
}

namespace {

struct PendingEvent {
  std::tuple<std::uint64_t, std::uint64_t> orderA, orderB;
  bool trigger;
  Ref<Collider> a, b;
  Collision forA, forB;
};

template <class Fn>
void sendTo(SceneObject& object, Fn&& fn) {
  const auto& comps = object.components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->isActiveAndEnabled()) fn(*c);
  }
}

// The receiver's object hears of it, and its body's object too when the collider hangs below the body.
template <class Fn>
void deliver(Collider& receiver, Fn&& fn) {
  SceneObject& own = receiver.object();
  RigidBody* body = receiver.attachedRigidBody();
  sendTo(own, fn);
  if (body && &body->object() != &own && receiver.isActiveAndEnabled()) sendTo(body->object(), fn);
}

}  // namespace

void PhysicsWorld::sendContactEvents() {
  auto& im = *impl_;
  auto velocityOf = [](const Owner& o) {
    if (o.body) return o.preVelocity;
    if (o.carrier)
      if (Owner* c = bodyOwner(*o.carrier)) return c->preVelocity;
    return btVector3(0, 0, 0);
  };
  std::vector<Touch>& touches = im.touches;
  touches.clear();
  bool sorted = true;  // Bullet lists manifolds in its own order; when that happens to be ours, no sort
  int manifolds = im.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
    int n = m->getNumContacts();
    if (n == 0) continue;
    Owner* o0 = ownerOf(m->getBody0());
    Owner* o1 = ownerOf(m->getBody1());
    if (!o0 || !o1) continue;
    // An object of one collider needs no look at the points' child indices.
    ColliderRecord* only0 = onlyRecord(*o0);
    ColliderRecord* only1 = onlyRecord(*o1);
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderRecord* r0 = only0 ? only0 : recordIn(*o0, pt.m_index0);
      ColliderRecord* r1 = only1 ? only1 : recordIn(*o1, pt.m_index1);
      if (!r0 || !r1 || r0 == r1) continue;
      bool swap = r1->before(*r0);
      ColliderRecord* a = swap ? r1 : r0;
      ColliderRecord* b = swap ? r0 : r1;
      PairKey key{a->seq, b->seq};
      if (sorted && !touches.empty() && key < touches.back().key) sorted = false;
      touches.push_back({key, touches.size(), a, b, &pt, !swap});
    }
  }
  if (!sorted)
    std::sort(touches.begin(), touches.end(),
              [](const Touch& x, const Touch& y) { return std::tie(x.key, x.order) < std::tie(y.key, y.order); });
  // A pair handed between Bullet and the crowd (a body that may now turn, or no longer) is no new contact.
  // (Only two capsules can have been a crowd pair; most new touches are with the ground or a meal.)
  auto inCrowdBefore = [&im](const Touch& t) {
    return t.a->built.kind == detail::ShapeKind::Capsule && t.b->built.kind == detail::ShapeKind::Capsule &&
           im.crowd.touchedBefore(t.a->seq, t.b->seq);
  };
  auto inBulletBefore = [&im](const PairKey& key) {
    return std::binary_search(im.touching.begin(), im.touching.end(), key);
  };
  // Nor is a body's contact with the face it rested on, handed from the ground solve to Bullet (past the
  // rim, say).
  auto onGroundBefore = [](const Touch& t) {
    return t.a->owner->groundBefore == t.b || t.b->owner->groundBefore == t.a;
  };

  std::vector<PairKey>& now = im.touchingNow;
  now.clear();
  std::vector<PendingEvent> events;
  // A contact of one point that the engine found itself (the crowd's, the ground solve's): `closing` is
  // a's velocity less b's, `towardA` the normal towards a.
  auto onePoint = [](const ColliderRecord& ra, const ColliderRecord& rb, const Vec3& closing, const Vec3& point,
                     const Vec3& towardA, float separation) {
    Collider& ca = *ra.collider;
    Collider& cb = *rb.collider;
    PendingEvent ev;
    ev.orderA = {ra.orderObject, ra.seq};
    ev.orderB = {rb.orderObject, rb.seq};
    ev.trigger = false;
    ev.a = Ref<Collider>(&ca);
    ev.b = Ref<Collider>(&cb);
    ev.forA = Collision{&cb, &cb.object(), cb.attachedRigidBody(), &ca, closing, {}};
    ev.forB = Collision{&ca, &ca.object(), ca.attachedRigidBody(), &cb, -closing, {}};
    ev.forA.contacts.push_back({point, towardA, separation});
    ev.forB.contacts.push_back({point, -towardA, separation});
    return ev;
  };
  std::size_t before = 0;  // walks the last step's pairs alongside: both lists are sorted
  for (std::size_t i = 0; i < touches.size();) {
    std::size_t j = i;
    while (j < touches.size() && touches[j].key == touches[i].key) ++j;
    const Touch& first = touches[i];
    now.push_back(first.key);
    while (before < im.touching.size() && im.touching[before] < first.key) ++before;
    if ((before == im.touching.size() || im.touching[before] != first.key) && !inCrowdBefore(first) &&
        !onGroundBefore(first)) {
      Owner& oa = *first.a->owner;
      Owner& ob = *first.b->owner;
      Collider& ca = *first.a->collider;
      Collider& cb = *first.b->collider;
      PendingEvent ev;
      ev.orderA = {first.a->orderObject, first.a->seq};
      ev.orderB = {first.b->orderObject, first.b->seq};
      ev.trigger = ca.isTrigger() || cb.isTrigger();
      ev.a = Ref<Collider>(&ca);
      ev.b = Ref<Collider>(&cb);
      if (!ev.trigger) {
        Vec3 va = vec(velocityOf(oa)), vb = vec(velocityOf(ob));
        ev.forA = Collision{&cb, &cb.object(), cb.attachedRigidBody(), &ca, va - vb, {}};
        ev.forB = Collision{&ca, &ca.object(), ca.attachedRigidBody(), &cb, vb - va, {}};
        for (std::size_t k = i; k < j; ++k) {
          const btManifoldPoint& p = *touches[k].point;
          Vec3 point = vec((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
          Vec3 towardBody0 = vec(p.m_normalWorldOnB);
          Vec3 towardA = touches[k].aIsBody0 ? towardBody0 : -towardBody0;
          ev.forA.contacts.push_back({point, towardA, p.getDistance()});
          ev.forB.contacts.push_back({point, -towardA, p.getDistance()});
        }
      }
      events.push_back(std::move(ev));
    }
    i = j;
  }
  // The crowd's pairs: one point each, and never among Bullet's (the crowd knows which pairs are new).
  for (const detail::CrowdContact& c : im.crowdTouches) {
    if (!c.began) continue;
    Owner& x = *im.crowdOwners[c.a];
    Owner& y = *im.crowdOwners[c.b];
    const ColliderRecord& rx = *x.solids[0];
    const ColliderRecord& ry = *y.solids[0];
    const bool swapped = ry.before(rx);
    const ColliderRecord& ra = swapped ? ry : rx;
    const ColliderRecord& rb = swapped ? rx : ry;
    if (inBulletBefore(PairKey{ra.seq, rb.seq})) continue;
    const Owner& oa = swapped ? y : x;
    const Owner& ob = swapped ? x : y;
    events.push_back(onePoint(ra, rb, vec(oa.preVelocity) - vec(ob.preVelocity), (c.pointOnA + c.pointOnB) * 0.5f,
                              swapped ? -c.normal : c.normal, c.separation));
  }
  // Bodies that came to rest on a face this step: one point each.
  for (Owner* o : im.ground.resting) {
    const Owner::Ground& g = o->ground;
    if (g.with == o->groundBefore) continue;
    const ColliderRecord& body = *o->solids[0];
    const ColliderRecord& face = *g.with;
    const bool faceFirst = face.before(body);
    const ColliderRecord& ra = faceFirst ? face : body;
    const ColliderRecord& rb = faceFirst ? body : face;
    if (inBulletBefore(PairKey{ra.seq, rb.seq})) continue;
    const Vec3 vBody = vec(o->preVelocity);  // the face stays put
    const Vec3 up = vec(g.point.up);
    events.push_back(onePoint(ra, rb, faceFirst ? -vBody : vBody, vec((g.point.onGround + g.point.onBody) * 0.5f),
                              faceFirst ? -up : up, g.point.depth));
  }
  im.touching.swap(now);  // sorted and unique, as the touches were
  // Contacts begin in creation order of their colliders.
  std::sort(events.begin(), events.end(), [](const PendingEvent& x, const PendingEvent& y) {
    return std::tie(x.orderA, x.orderB) < std::tie(y.orderA, y.orderB);
  });

  // Handlers may hide, move or destroy things; each side is asked only while it is still there.
  for (PendingEvent& ev : events) {
    for (int side = 0; side < 2; ++side) {
      Collider* receiver = side == 0 ? ev.a.get() : ev.b.get();
      Collider* other = side == 0 ? ev.b.get() : ev.a.get();
      if (!receiver || !other || !receiver->isActiveAndEnabled()) continue;
      if (ev.trigger) {
        deliver(*receiver, [other](Component& c) { c.OnTriggerEnter(*other); });
      } else {
        const Collision& col = side == 0 ? ev.forA : ev.forB;
        deliver(*receiver, [&col](Component& c) { c.OnCollisionEnter(col); });
      }
    }
  }
}

// ---- bodies ----

Vec3 PhysicsWorld::bodyVelocity(const RigidBody& b) const {
  return b.owner_ ? vec(b.owner_->rigid->getLinearVelocity()) : b.velocity_;
}

void PhysicsWorld::setBodyVelocity(RigidBody& b, const Vec3& v) {
  if (!b.owner_) {
    b.velocity_ = v;
    return;
  }
  if (b.isKinematic()) return;
  b.owner_->rigid->setLinearVelocity(bt(v));
  b.owner_->rigid->activate(true);
}

Vec3 PhysicsWorld::bodyAngularVelocity(const RigidBody& b) const {
  return b.owner_ ? vec(b.owner_->rigid->getAngularVelocity()) : b.angularVelocity_;
}

void PhysicsWorld::setBodyAngularVelocity(RigidBody& b, const Vec3& w) {
  if (!b.owner_) {
    b.angularVelocity_ = w;
    return;
  }
  if (b.isKinematic()) return;
  b.owner_->rigid->setAngularVelocity(bt(w));
  b.owner_->rigid->activate(true);
}

void PhysicsWorld::addBodyForce(RigidBody& b, const Vec3& f, int modeValue, bool torque) {
  auto mode = static_cast<ForceMode>(modeValue);
  Owner* o = b.owner_;
  if (!o || b.isKinematic()) return;
  btRigidBody& r = *o->rigid;
  btVector3 v = bt(f);
  if (!torque) {
    switch (mode) {
      case ForceMode::Force:
        r.applyCentralForce(v);
        break;
      case ForceMode::Acceleration:
        r.applyCentralForce(v * std::max(b.mass(), 1e-4f));
        break;
      case ForceMode::Impulse:
        r.applyCentralImpulse(v);
        break;
      case ForceMode::VelocityChange:
        r.setLinearVelocity(r.getLinearVelocity() + v * r.getLinearFactor());
        break;
    }
  } else {
    switch (mode) {
      case ForceMode::Force:
        r.applyTorque(v);
        break;
      case ForceMode::Acceleration:
        r.setAngularVelocity(r.getAngularVelocity() + v * kFixedStep * r.getAngularFactor());
        break;
      case ForceMode::Impulse:
        r.applyTorqueImpulse(v);
        break;
      case ForceMode::VelocityChange:
        r.setAngularVelocity(r.getAngularVelocity() + v * r.getAngularFactor());
        break;
    }
  }
  r.activate(true);
}

bool PhysicsWorld::bodySleeping(const RigidBody& b) const { return b.owner_ && !b.owner_->rigid->isActive(); }

void PhysicsWorld::setBodySleeping(RigidBody& b, bool sleeping) {
  Owner* o = b.owner_;
  if (!o || !o->dynamic) return;
  if (sleeping) {
    o->rigid->setLinearVelocity(btVector3(0, 0, 0));
    o->rigid->setAngularVelocity(btVector3(0, 0, 0));
    o->rigid->setActivationState(ISLAND_SLEEPING);
  } else {
    o->rigid->activate(true);
  }
}

// ---- queries ----

bool PhysicsWorld::hitsTriggers(QueryTriggers t) const {
  return t == QueryTriggers::Collide || (t == QueryTriggers::UseGlobal && queriesHitTriggers_);
}

void PhysicsWorld::syncTransforms() { impl_->index.validate(layers::kAll, true); }

void PhysicsWorld::collectQuery(const WorldShape& shape, LayerMask mask, QueryTriggers triggers,
                                std::vector<Collider*>& out) {
  bool withTriggers = hitsTriggers(triggers);
  if (autoSyncTransforms_) impl_->index.validate(mask, withTriggers);
  impl_->index.overlap(shape, mask, withTriggers, out);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> out;
  collectQuery(detail::sphereShape(center, radius), mask, triggers, out);
  return out;
}

std::size_t PhysicsWorld::overlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, LayerMask mask,
                                        QueryTriggers triggers) {
  out.clear();
  collectQuery(detail::sphereShape(center, radius), mask, triggers, out);
  return out.size();
}

std::vector<Collider*> PhysicsWorld::overlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                                LayerMask mask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  collectQuery(detail::boxShape(center, halfExtents, orientation), mask, triggers, out);
  return out;
}

std::vector<Collider*> PhysicsWorld::overlapCapsule(const Vec3& p0, const Vec3& p1, float radius, LayerMask mask,
                                                    QueryTriggers triggers) {
  std::vector<Collider*> out;
  collectQuery(detail::capsuleShape(p0, p1, radius), mask, triggers, out);
  return out;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) {
  return sphereCast(origin, 0.0f, direction, maxDistance, mask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, LayerMask mask, QueryTriggers triggers) {
  float len = glm::length(direction);
  if (!(len > 1e-12f) || !(maxDistance >= 0) || !(radius >= 0)) return std::nullopt;
  bool withTriggers = hitsTriggers(triggers);
  if (autoSyncTransforms_) impl_->index.validate(mask, withTriggers);
  auto hit = impl_->index.cast(origin, radius, direction / len, maxDistance, mask, withTriggers);
  if (!hit) return std::nullopt;
  return RaycastHit{hit->collider, hit->cast.point, hit->cast.normal, hit->cast.distance};
}

// ---- RaycastHit ----

SceneObject& RaycastHit::object() const { return collider->object(); }
RigidBody* RaycastHit::rigidBody() const { return collider->attachedRigidBody(); }

}  // namespace engine
