#include "engine/physics/detail/RoundOnCylinder.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btAlignedAllocator.h>

#include <initializer_list>
#include <new>

namespace engine::detail {

RoundOnCylinderAlgorithm::RoundOnCylinderAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1,
                                                   btConvexPenetrationDepthSolver* depthSolver, GroundTaker* taker)
    : btActivatingCollisionAlgorithm(ci, body0, body1),
      manifold_(ci.m_dispatcher1->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject())),
      taker_(taker),
      general_(manifold_, ci, body0, body1, depthSolver, 0, 3) {}

RoundOnCylinderAlgorithm::~RoundOnCylinderAlgorithm() {
  if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void RoundOnCylinderAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_) manifolds.push_back(manifold_);
}

bool RoundOnCylinderAlgorithm::restingContacts(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, btManifoldResult* result) {
  bool cylinderFirst = body0->getCollisionShape()->getShapeType() == CYLINDER_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper* cylWrap = cylinderFirst ? body0 : body1;
  const btCollisionObjectWrapper* roundWrap = cylinderFirst ? body1 : body0;
  const auto* cylinder = static_cast<const btCylinderShape*>(cylWrap->getCollisionShape());
  if (cylinder->getUpAxis() != 1) return false;
  const btCollisionShape* round = roundWrap->getCollisionShape();

  // Everything in the cylinder's own frame, whose top face is the plane y = H inside radius R.
  const btTransform& tc = cylWrap->getWorldTransform();
  const btTransform& tr = roundWrap->getWorldTransform();
  btVector3 half = cylinder->getHalfExtentsWithMargin();
  const btScalar R = half.x(), H = half.y();
  btVector3 centre = tc.invXform(tr.getOrigin());
  btVector3 ends[2] = {centre, centre};
  int count = 1;
  btScalar radius;
  if (round->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    radius = static_cast<const btSphereShape*>(round)->getRadius();
  } else if (round->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto* capsule = static_cast<const btCapsuleShape*>(round);
    radius = capsule->getRadius();
    btVector3 axis = (tc.getBasis().transpose() * tr.getBasis()).getColumn(capsule->getUpAxis());
    ends[0] = centre - axis * capsule->getHalfHeight();
    ends[1] = centre + axis * capsule->getHalfHeight();
    count = 2;
  } else {
    return false;
  }
  // The fast case: every end's ball stands above the top face and within its rim, so the face is the
  // nearest part of the cylinder to all of it.
  for (int i = 0; i < count; ++i) {
    const btVector3& e = ends[i];
    if (e.y() < H || e.x() * e.x() + e.z() * e.z() > R * R) return false;
  }
  result->setPersistentManifold(manifold_);
  btVector3 up = tc.getBasis().getColumn(1);
  const btScalar reach = manifold_->getContactBreakingThreshold();
  // A body resting on a face that stays put may be solved by the taker, at its lowest end.
  if (taker_ && cylWrap->getCollisionObject()->isStaticObject()) {
    const int lowest = count == 2 && ends[1].y() < ends[0].y() ? 1 : 0;
    if (ends[lowest].y() - radius - H <= reach) {
      const btVector3& e = ends[lowest];
      const bool both = count == 2 && ends[1 - lowest].y() - radius - H <= reach;
      const GroundPoint point{up, tc(btVector3(e.x(), H, e.z())), tc(btVector3(e.x(), e.y() - radius, e.z())),
                              e.y() - radius - H, both};
      if (taker_->take(*roundWrap->getCollisionObject(), *cylWrap->getCollisionObject(), point)) {
        manifold_->clearManifold();
        return true;
      }
    }
  }
  for (int i = 0; i < count; ++i) {
    const btVector3& e = ends[i];
    btScalar depth = e.y() - radius - H;  // negative while sunk into the face
    if (depth > reach) continue;
    if (cylinderFirst) {
      // Normal on the round body (B), pointing at the cylinder (A); the point on B.
      result->addContactPoint(-up, tc(btVector3(e.x(), e.y() - radius, e.z())), depth);
    } else {
      result->addContactPoint(up, tc(btVector3(e.x(), H, e.z())), depth);
    }
  }
  result->refreshContactPoints();
  return true;
}

void RoundOnCylinderAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                                btManifoldResult* result) {
  if (restingContacts(body0, body1, result)) return;
  result->setPersistentManifold(manifold_);
  general_.processCollision(body0, body1, info, result);
  result->refreshContactPoints();
}

btCollisionAlgorithm* RoundOnCylinderAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  // Larger than the dispatcher's pooled blocks: its own aligned block, which the dispatcher frees as such.
  void* mem = btAlignedAlloc(sizeof(RoundOnCylinderAlgorithm), 16);
  return new (mem) RoundOnCylinderAlgorithm(ci, body0, body1, depthSolver, taker);
}

void RoundOnCylinderAlgorithm::registerWith(btCollisionDispatcher& dispatcher, CreateFunc& func) {
  for (int round : {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
    dispatcher.registerCollisionCreateFunc(round, CYLINDER_SHAPE_PROXYTYPE, &func);
    dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, round, &func);
  }
}

}  // namespace engine::detail
