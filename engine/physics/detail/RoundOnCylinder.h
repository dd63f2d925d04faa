#pragma once
// Bullet contacts for a sphere or capsule against an upright cylinder: the common case of something
// resting on the round field, worked out directly instead of by GJK; everything else (over the rim,
// against the side, sunk deep) goes to Bullet's general convex algorithm. A contact of that common case
// may be handed to a `GroundTaker` instead, which then solves it itself: Bullet sees no point for it.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

class btCollisionDispatcher;

namespace engine::detail {

// One point of a round body on a cylinder's top face, in world space.
struct GroundPoint {
  btVector3 up;        // the face's normal, towards the round body
  btVector3 onGround;  // on the face, under the ball's centre
  btVector3 onBody;    // the lowest point of the ball
  btScalar depth;      // the gap; negative while sunk into the face
  bool otherEnd;       // a capsule's other end is in reach of the face too
};

class GroundTaker {
 public:
  // Whether the taker solves this contact of `round` resting on `cylinder` itself.
  virtual bool take(const btCollisionObject& round, const btCollisionObject& cylinder, const GroundPoint& point) = 0;

 protected:
  ~GroundTaker() = default;
};

class RoundOnCylinderAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  RoundOnCylinderAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                           const btCollisionObjectWrapper* body1, btConvexPenetrationDepthSolver* depthSolver,
                           GroundTaker* taker);
  ~RoundOnCylinderAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    CreateFunc(btConvexPenetrationDepthSolver* solver, GroundTaker* groundTaker)
        : depthSolver(solver), taker(groundTaker) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    btConvexPenetrationDepthSolver* depthSolver;
    GroundTaker* taker;  // may be null
  };

  // Makes `dispatcher` use `func` for spheres and capsules against cylinders, in both orders.
  static void registerWith(btCollisionDispatcher& dispatcher, CreateFunc& func);

 private:
  // Adds the contacts of the fast case; false when the pair is not in it.
  bool restingContacts(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                       btManifoldResult* result);

  btPersistentManifold* manifold_;
  GroundTaker* taker_;
  btConvexConvexAlgorithm general_;  // shares manifold_
};

}  // namespace engine::detail
