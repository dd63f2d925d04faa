#pragma once
// The colliders as the queries see them, in creation order. The common test (a sphere against spheres and
// capsules) runs over plain float arrays, eight or four colliders at a time, into one bit per collider;
// layers and triggers are bitsets ANDed into those bits, so colliders of other layers cost next to nothing;
// boxes and cylinders near the sphere go through the placed shapes. Hits are listed by walking set bits,
// which keeps creation order.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::detail {

// The sphere test, eight colliders at a time (AVX2) or four (SSE2). Both do the same float operations in
// the same order, so they give the same lists; the widest the processor has is chosen at start.
enum class SphereKernel { Sse2, Avx2 };
SphereKernel sphereKernel();
// Makes sphere overlaps use `kernel` from now on (tests compare the two); false, and no change, when the
// processor lacks it.
bool selectSphereKernel(SphereKernel kernel);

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

  // Colliders are kept in blocks of this many, one 64-bit word of each bitset per block.
  static constexpr std::size_t kBlock = 64;

 private:
  void refresh(std::size_t i);
  bool passes(std::size_t i, LayerMask mask, bool withTriggers) const {
    return (layerBit_[i] & mask) != 0 && (withTriggers || !trigger_[i]);
  }
  std::size_t blocks() const { return (colliders_.size() + kBlock - 1) / kBlock; }
  // Rebuilds the bitsets from the per-collider flags after colliders came, went or changed layer or kind.
  void rebuildBits();
  // Into eligible_: bit i set when collider i passes the layer mask and the trigger filter. False when no
  // collider is on those layers.
  bool findEligible(LayerMask mask, bool withTriggers);

  static constexpr std::uint64_t kNever = ~std::uint64_t{0};
  static constexpr std::size_t kFetchAhead = 8;
  // How much of a transform a refresh reads: up to the end of its kept world matrix.
  static constexpr std::size_t kTransformBytesRead = 256;

  std::vector<Collider*> colliders_;
  std::vector<SceneObject*> objects_;
  std::vector<const Transform*> transforms_;       // the objects' transforms
  std::vector<std::uint64_t> versions_;            // transform version the shape was read at
  std::uint64_t layersReadAt_ = ~std::uint64_t{0}; // SceneObject::layerChangeCount() when layers were read
  std::uint64_t validatedAt_ = ~std::uint64_t{0};  // Transform::changeCount() of the last pass
  LayerMask validatedMask_ = 0;                    // layers that pass covered
  bool validatedTriggers_ = false;
  std::vector<LayerMask> layerBit_;
  std::vector<std::uint8_t> trigger_;
  std::vector<std::uint8_t> round_;   // 1: a sphere or capsule, which the float arrays below say exactly
  std::vector<std::uint8_t> tilted_;  // 1: its core segment leans (has an x or z extent)
  std::vector<WorldShape> shapes_;
  // The scale the sizes in shapes_ were worked out at; the sizes are read again when it differs, or when
  // the collider says its shape changed (sized_ cleared).
  std::vector<Vec3> sizedAt_;
  std::vector<std::uint8_t> sized_;
  // Core segment a + t * ab (t in [0, 1]) of spheres and capsules, with 1 / |ab|^2 and the radius; boxes and
  // cylinders keep their bounding sphere here (ab = 0). Padded with zeros to whole blocks, as is
  // `padded_`, the colliders again, which the listing reads four at a time.
  std::vector<float> ax_, ay_, az_, abx_, aby_, abz_, inv_, radius_;
  std::vector<Collider*> padded_;

  // Bitsets, one word per block: the colliders on each layer, the triggers, the boxes and cylinders, the
  // leaning cores.
  std::array<std::vector<std::uint64_t>, layers::kCount> onLayer_;
  std::vector<std::uint64_t> triggerBits_, exactBits_, tiltedBits_;
  LayerMask presentLayers_ = 0;
  bool bitsStale_ = true;

  std::vector<std::uint64_t> eligible_, hitBits_;  // scratch
  std::vector<Collider*> found_;                   // scratch
};

}  // namespace engine::detail
