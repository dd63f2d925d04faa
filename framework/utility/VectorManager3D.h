#pragma once
#include "engine/core/Math.h"
#include "framework/scene/SingletonBase.h"

namespace CommonMorvel {

// Random positions around a point; each axis is drawn in the order x, y, z (y too when its scale is 0).
class VectorManager3D : public SingletonBase<VectorManager3D> {
 public:
  engine::Vec3 RandomLocation(const engine::Vec3& origin, const engine::Vec3& rScale, float r);
  engine::Vec3 RandomLocationMinMax(const engine::Vec3& origin, const engine::Vec3& rScale, float rMin, float rMax);
  engine::Vec3 RandomLocationXZ(const engine::Vec3& origin, float r);
  engine::Vec3 RandomLocationXZwithMin(const engine::Vec3& origin, float rMin, float rMax);
};

}  // namespace CommonMorvel
