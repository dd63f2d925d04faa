#pragma once
// The colliders as the queries see them, in creation order, as parallel arrays: the common test (a sphere
// against spheres and capsules) runs over plain floats, four at a time, and the rest goes through the
// placed shapes.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace engine::detail {

class QueryIndex {
 public:
  void insert(std::size_t at, Collider& collider);
  void erase(std::size_t at);
  // The collider's shape or trigger flag changed: read it again now.
  void invalidate(std::size_t at);
  std::size_t size() const { return colliders_.size(); }

  // Re-reads the layer of every collider, and the shape of those that pass the filter and whose transform
  // moved since they were last read.
  void validate(LayerMask mask, bool withTriggers);

  void overlap(const WorldShape& shape, LayerMask mask, bool withTriggers, std::vector<Collider*>& out);

  struct Hit {
    Collider* collider;
    CastHit cast;
  };
  // radius 0 is a ray.
  std::optional<Hit> cast(const Vec3& origin, float radius, const Vec3& dir, float maxDistance, LayerMask mask,
                          bool withTriggers);

 private:
  void refresh(std::size_t i);
  // For each collider that passes the filters: 2 if it touches the sphere (c, r), 1 if it is a box or cylinder
  // whose bounding sphere does (the exact test decides), else 0.
  void sphereHits(const Vec3& c, float r, LayerMask mask, bool withTriggers, std::uint32_t* __restrict hits) const;
  bool passes(std::size_t i, LayerMask mask, bool withTriggers) const {
    return (layerBit_[i] & mask) != 0 && (withTriggers || !trigger_[i]);
  }

  static constexpr std::uint64_t kNever = ~std::uint64_t{0};

  std::vector<Collider*> colliders_;
  std::vector<SceneObject*> objects_;
  std::vector<std::uint64_t> versions_;  // transform version the shape was read at
  std::vector<LayerMask> layerBit_;
  std::vector<std::uint32_t> trigger_;
  std::vector<std::uint32_t> round_;  // 1: a sphere or capsule, which the float arrays below say exactly
  std::vector<WorldShape> shapes_;
  // Core segment a + t * ab (t in [0, 1]) of spheres and capsules, with 1 / |ab|^2 and the radius; boxes and
  // cylinders keep their bounding sphere here (ab = 0).
  std::vector<float> ax_, ay_, az_, abx_, aby_, abz_, inv_, radius_;
  std::vector<std::uint32_t> hits_;  // scratch
  std::vector<Collider*> found_;     // scratch
};

}  // namespace engine::detail
