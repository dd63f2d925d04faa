#pragma once
// Bullet contacts for a sphere or capsule against an upright cylinder: the common case of something
// resting on the round field, worked out directly instead of by GJK; everything else (over the rim,
// against the side, sunk deep) goes to Bullet's general convex algorithm.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

class btCollisionDispatcher;

namespace engine::detail {

// A sphere or capsule over an upright cylinder's top face and within its rim, in the cylinder's frame
// (whose face is the plane y = top): the centres of its ends' balls (one for a sphere) and their radius.
struct AboveFace {
  btVector3 ends[2];
  int count = 0;
  btScalar radius = 0;
  btScalar top = 0;
};
// False when the shapes are other, or any end's ball is below the face or past its rim.
bool aboveFace(const btCollisionShape& round, const btTransform& roundPose, const btCollisionShape& cylinder,
               const btTransform& cylinderPose, AboveFace& out);

// The point where a body over a face rests on it, in world space.
struct GroundPoint {
  btVector3 up;        // the face's normal, towards the round body
  btVector3 onGround;  // on the face, under the ball's centre
  btVector3 onBody;    // the lowest point of the ball
  btScalar depth;      // the gap; negative while sunk into the face
  bool otherEnd;       // a capsule's other end is in reach of the face too
};
// At its lowest end, when that is within `reach` of the face.
bool restingPoint(const AboveFace& above, const btTransform& cylinderPose, btScalar reach, GroundPoint& out);

class RoundOnCylinderAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  RoundOnCylinderAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                           const btCollisionObjectWrapper* body1, btConvexPenetrationDepthSolver* depthSolver);
  ~RoundOnCylinderAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(btConvexPenetrationDepthSolver* solver) : depthSolver(solver) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    btConvexPenetrationDepthSolver* depthSolver;
  };

  // Makes `dispatcher` use `func` for spheres and capsules against cylinders, in both orders.
  static void registerWith(btCollisionDispatcher& dispatcher, CreateFunc& func);

 private:
  // Adds the contacts of the fast case; false when the pair is not in it.
  bool restingContacts(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                       btManifoldResult* result);

  btPersistentManifold* manifold_;
  btConvexConvexAlgorithm general_;  // shares manifold_
};

}  // namespace engine::detail
