/*
 * Changes one coordinate by reading the whole local position, replacing y and writing it back.
 */
#include "ads/TransformExtensions.h"

#include "engine/core/Transform.h"

namespace SDKManagerBrellix {

void TransformExtensions::SetLocalPositionY(engine::Transform& transform, float y) {
  engine::Vec3 p = transform.localPosition();
  p.y = y;
  transform.setLocalPosition(p);
}

}  // namespace SDKManagerBrellix
