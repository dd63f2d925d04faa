/*
 * Finds the contacts between a sphere or capsule and a cylinder for Bullet's narrow phase.
 * processCollision first tries restingContacts, where aboveFace moves the round body into the
 * cylinder's frame and accepts it when each ball centre is over the top face; a refused pair goes
 * to Bullet's general convex algorithm. Both routes fill the same persistent manifold, taken from
 * the dispatcher at construction and given back at destruction. restingPoint reads the same
 * AboveFace data to give one world-space point instead of a manifold.
 */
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

// manifold_ is declared before general_, so it exists by the time general_ is built on it;
// swapping the two members would hand over an uninitialised pointer.
RoundOnCylinderAlgorithm::RoundOnCylinderAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1,
                                                   btConvexPenetrationDepthSolver* depthSolver)
    : btActivatingCollisionAlgorithm(ci, body0, body1),
      manifold_(ci.m_dispatcher1->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject())),
      general_(manifold_, ci, body0, body1, depthSolver, 0, 3) {}

RoundOnCylinderAlgorithm::~RoundOnCylinderAlgorithm() {
  // general_ was given this manifold rather than making its own, so it does not release it.
  if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void RoundOnCylinderAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_) manifolds.push_back(manifold_);
}

bool aboveFace(const btCollisionShape& round, const btTransform& tr, const btCollisionShape& cylinderShape,
               const btTransform& tc, AboveFace& out) {
  if (cylinderShape.getShapeType() != CYLINDER_SHAPE_PROXYTYPE) return false;
  const auto& cylinder = static_cast<const btCylinderShape&>(cylinderShape);
  if (cylinder.getUpAxis() != 1) return false;
  // Everything in the cylinder's own frame, whose top face is the plane y = H inside radius R.
  const btVector3 half = cylinder.getHalfExtentsWithMargin();
  // The half extents include the margin, so H is the outer face and not that of Bullet's shrunken
  // core.
  const btScalar R = half.x(), H = half.y();
  const btVector3 centre = tc.invXform(tr.getOrigin());
  out.ends[0] = out.ends[1] = centre;
  if (round.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    out.radius = static_cast<const btSphereShape&>(round).getRadius();
    out.count = 1;
  } else if (round.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto& capsule = static_cast<const btCapsuleShape&>(round);
    out.radius = capsule.getRadius();
    const btVector3 axis = (tc.getBasis().transpose() * tr.getBasis()).getColumn(capsule.getUpAxis());
    // Bullet's half height leaves out the caps, so these are the centres of the end balls, not the
    // tips.
    out.ends[0] = centre - axis * capsule.getHalfHeight();
    out.ends[1] = centre + axis * capsule.getHalfHeight();
    out.count = 2;
  } else {
    return false;
  }
  out.top = H;
  // Every end's ball stands above the top face and within its rim, so the face is the nearest part of the
  // cylinder to all of it.
  for (int i = 0; i < out.count; ++i) {
    const btVector3& e = out.ends[i];
    // With H = 1 and R = 5, a centre at (3, 1.4, 4) passes because 9 + 16 does not exceed 25,
    // while one at y = 0.9 is refused. One refused end refuses the whole capsule.
    if (e.y() < H || e.x() * e.x() + e.z() * e.z() > R * R) return false;
  }
  return true;
}

bool restingPoint(const AboveFace& f, const btTransform& tc, btScalar reach, GroundPoint& out) {
  const int lowest = f.count == 2 && f.ends[1].y() < f.ends[0].y() ? 1 : 0;
  const btVector3& e = f.ends[lowest];
  // A centre at 1.45 with radius 0.5 over a face at 1 gives -0.05.
  const btScalar depth = e.y() - f.radius - f.top;
  // The negated test also refuses a NaN depth.
  if (!(depth <= reach)) return false;
  out.up = tc.getBasis().getColumn(1);
  out.onGround = tc(btVector3(e.x(), f.top, e.z()));
  out.onBody = tc(btVector3(e.x(), e.y() - f.radius, e.z()));
  out.depth = depth;
  out.otherEnd = f.count == 2 && f.ends[1 - lowest].y() - f.radius - f.top <= reach;
  return true;
}

bool RoundOnCylinderAlgorithm::restingContacts(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, btManifoldResult* result) {
  const bool cylinderFirst = body0->getCollisionShape()->getShapeType() == CYLINDER_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper* cylWrap = cylinderFirst ? body0 : body1;
  const btCollisionObjectWrapper* roundWrap = cylinderFirst ? body1 : body0;
  const btTransform& tc = cylWrap->getWorldTransform();
  AboveFace f;
  if (!aboveFace(*roundWrap->getCollisionShape(), roundWrap->getWorldTransform(), *cylWrap->getCollisionShape(), tc, f))
    return false;
  result->setPersistentManifold(manifold_);
  const btVector3 up = tc.getBasis().getColumn(1);
  const btScalar reach = manifold_->getContactBreakingThreshold();
  for (int i = 0; i < f.count; ++i) {
    const btVector3& e = f.ends[i];
    const btScalar depth = e.y() - f.radius - f.top;  // negative while sunk into the face
    // A standing capsule loses its upper end here and keeps the lower one; a lying one can keep
    // both.
    if (depth > reach) continue;
    if (cylinderFirst) {
      // Normal on the round body (B), pointing at the cylinder (A); the point on B.
      result->addContactPoint(-up, tc(btVector3(e.x(), e.y() - f.radius, e.z())), depth);
    } else {
      result->addContactPoint(up, tc(btVector3(e.x(), f.top, e.z())), depth);
    }
  }
  // Runs even when no point was added, so that points kept from earlier steps are updated or
  // dropped as the bodies part.
  result->refreshContactPoints();
  // Also true when no end was in reach: the face is the nearest part, so the general algorithm
  // would have nothing to add.
  return true;
}

void RoundOnCylinderAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                                btManifoldResult* result) {
  if (restingContacts(body0, body1, result)) return;
  result->setPersistentManifold(manifold_);
  general_.processCollision(body0, body1, info, result);
  // The general algorithm refreshes a manifold it owns itself, and this one it does not own.
  result->refreshContactPoints();
}

btCollisionAlgorithm* RoundOnCylinderAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  // Larger than the dispatcher's pooled blocks: its own aligned block, which the dispatcher frees as such.
  void* mem = btAlignedAlloc(sizeof(RoundOnCylinderAlgorithm), 16);
  return new (mem) RoundOnCylinderAlgorithm(ci, body0, body1, depthSolver);
}

// The dispatcher looks up its table by ordered shape types and keeps the pointer, so both orders
// are entered and func has to outlive the dispatcher's use of it.
void RoundOnCylinderAlgorithm::registerWith(btCollisionDispatcher& dispatcher, CreateFunc& func) {
  for (int round : {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
    dispatcher.registerCollisionCreateFunc(round, CYLINDER_SHAPE_PROXYTYPE, &func);
    dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, round, &func);
  }
}

}  // namespace engine::detail
