/*
 * Offsets a point on each axis by its own random amount times that axis's scale. The XZ forms pass
 * a y scale of 0, so the height stays that of origin.
 */
#include "framework/utility/VectorManager3D.h"

#include "framework/utility/RandomManager.h"

namespace CommonMorvel {

engine::Vec3 VectorManager3D::RandomLocation(const engine::Vec3& origin, const engine::Vec3& rScale, float r) {
  auto& rnd = RandomManager::Instance();
  // Drawn in separate statements because constructor arguments in parentheses have no fixed order
  // of evaluation.
  float a = rnd.FloatRandomRange(-r, r);
  float b = rnd.FloatRandomRange(-r, r);
  float c = rnd.FloatRandomRange(-r, r);
  return origin + engine::Vec3(rScale.x * a, rScale.y * b, rScale.z * c);
}

engine::Vec3 VectorManager3D::RandomLocationMinMax(const engine::Vec3& origin, const engine::Vec3& rScale, float rMin,
                                                   float rMax) {
  auto& rnd = RandomManager::Instance();
  float a = rnd.FloatRandomDonutsRange(rMin, rMax);
  float b = rnd.FloatRandomDonutsRange(rMin, rMax);
  float c = rnd.FloatRandomDonutsRange(rMin, rMax);
  return origin + engine::Vec3(rScale.x * a, rScale.y * b, rScale.z * c);
}

engine::Vec3 VectorManager3D::RandomLocationXZ(const engine::Vec3& origin, float r) {
  return RandomLocation(origin, {1, 0, 1}, r);
}

engine::Vec3 VectorManager3D::RandomLocationXZwithMin(const engine::Vec3& origin, float rMin, float rMax) {
  // The limits hold for each axis, not for the distance: with 1 and 3, a corner can lie about 4.24
  // away.
  return RandomLocationMinMax(origin, {1, 0, 1}, rMin, rMax);
}

}  // namespace CommonMorvel
