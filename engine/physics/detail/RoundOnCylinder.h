#pragma once
// Bullet contacts for a sphere or capsule against an upright cylinder: the common case of something
// resting on the round field, worked out directly instead of by GJK; everything else (over the rim,
// against the side, sunk deep) goes to Bullet's general convex algorithm.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

class btCollisionDispatcher;

namespace engine::detail {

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
