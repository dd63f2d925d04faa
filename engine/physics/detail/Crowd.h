#pragma once
// Contacts among bodies that cannot turn and carry one capsule each: standing penguins, mostly. A colony
// packed onto the field touches thousands of times per step, and these pairs need nothing of a general
// solver: no turning, one point per pair, closest points of two segments. They are found and solved here,
// after Bullet's step, instead of inside it. Their rest on the field's face is solved apart too, within the
// step (PhysicsWorld's ground contacts); everything else about those bodies (the field's rim, meals,
// furniture, forces, drag) stays with Bullet.
//
// Per step: pairs within their touching threshold are listed (those are the contacts the world reports);
// pairs in touch lose their closing speed (with the pair's friction and bounce) over a few sweeps, a
// shallow overlap eases apart with a little speed and a share of a deep one is taken out of the
// positions, split by inverse mass, as in Bullet's own contacts. The rows are swept in groups that share
// no body, so that one row rarely waits on the row before it. Bodies are handled in the order given, so
// the same bodies in the same order give the same result, bit for bit.
#include <xmmintrin.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine::detail {

struct CrowdBody {
  // In.
  std::uint64_t key = 0;        // the same body has the same key from step to step
  Vec3 a{0, 0, 0}, b{0, 0, 0};  // the capsule's inner segment, world space
  float radius = 0;
  float threshold = 0;  // a gap below this counts as touching
  float invMass = 0;
  Vec3 linearFactor{1, 1, 1};  // 0 on a frozen axis
  float friction = 0;
  float bounciness = 0;
  std::uint32_t layerBit = 0;  // the body's layer, as a mask
  std::uint32_t touches = 0;   // the layers it collides with
  bool awake = true;
  // In and out.
  Vec3 velocity{0, 0, 0};
  // Out.
  Vec3 shift{0, 0, 0};  // how far the body's position is to move
  bool woken = false;   // asleep, and touched by an awake body
  bool pushed = false;  // its velocity or position changed
};

struct CrowdContact {
  std::uint32_t a = 0, b = 0;  // body indices, a < b
  Vec3 pointOnA{0, 0, 0}, pointOnB{0, 0, 0};
  Vec3 normal{0, 0, 0};  // from b towards a
  float separation = 0;  // the gap; negative while they overlap
  bool began = false;    // not in touch before this pass
};

// Closest approach of two capsules: the surface points, the unit normal from b towards a, and the gap
// (negative: depth of overlap). Capsules whose segments meet get a normal across their axes.
CrowdContact capsuleContact(const Vec3& a0, const Vec3& a1, float ra, const Vec3& b0, const Vec3& b1, float rb);

class CrowdSolver {
 public:
  static constexpr float kStepTime = 1.0f / 60.0f;
  static constexpr int kVelocitySweeps = 6;
  static constexpr int kPositionSweeps = 4;
  // Overlaps up to this deep get a speed apart of kEasing of the overlap per step; deeper ones lose
  // kPositionShare of it from the positions. (Bullet's own contacts work the same way, with these values.)
  static constexpr float kDeepOverlap = 0.04f;
  static constexpr float kEasing = 0.2f;
  static constexpr float kPositionShare = 0.2f;
  // A pair in touch stays so until its gap passes its threshold by this much: pushed apart by a little and
  // pressed together again, it is one contact, not one per step.
  static constexpr float kKeepGap = 0.05f;
  // Pairs that may meet are listed this much beyond their reach, and the list is kept until some body has
  // moved half of it.
  static constexpr float kListMargin = 1.0f;

  // Solves one step for `bodies` (velocities and shifts are written back into them) and lists the pairs
  // in touch, by the sweep's order.
  void solve(std::vector<CrowdBody>& bodies, std::vector<CrowdContact>& touching);
  // How often the pairs that may meet were listed afresh.
  std::int64_t listBuilds() const { return listBuilds_; }
  // Whether the bodies with these keys were in touch before the last pass (order does not matter).
  bool touchedBefore(std::uint64_t keyA, std::uint64_t keyB) const;

 private:
  using KeyPair = std::pair<std::uint64_t, std::uint64_t>;  // two bodies' keys, lower first
  const std::vector<KeyPair>& sortedBefore() const;
  struct Lanes {
    __m128 v;  // x, y, z and a zero
  };
  // The rows are swept many times a step: their hot part (normal, bodies, effective mass, wanted speed) is
  // kept in four lanes, and so are the velocities, so each sweep reads and writes whole lanes.
  struct Row {
    Lanes normal;  // w is 0
    std::uint32_t a, b;
    float invNormal;  // effective mass along the normal
    float wanted;     // the normal speed the contact asks for
  };
  struct Friction {
    Lanes tangent1, tangent2;        // friction directions
    float invTangent1, invTangent2;  // effective masses along them
    float friction;                  // the pair's, combined
    float depth;                     // a deep overlap, else 0
  };
  struct Staged {  // a row as it is made, and its group
    Row row;
    Friction friction;
    std::uint8_t group;
  };
  struct Deep {
    Lanes normal;
    std::uint32_t a, b;
    float invNormal;
    float depth;  // the overlap at the start of the step
  };
  // What each pass reads of a body, kept close together: its shape for the contacts, and its motion for
  // the rows.
  struct Shape {
    Vec3 a;
    float radius;
    Vec3 b;
    float threshold;
    std::uint32_t layerBit, touches;
    std::uint64_t key;
  };
  struct Mover {
    Vec3 velocity;
    float threshold;
    Vec3 response;  // inverse mass on each free axis
    float friction;
    float bounciness;
  };
  struct Reach {
    float x, z;   // the middle of its circle across x and z
    float reach;  // and its radius: the body's, its touching threshold and the keeping margin
    float low, high;
    std::uint64_t key = 0;
  };
  bool listStale(const std::vector<CrowdBody>& bodies) const;
  void buildList(const std::vector<CrowdBody>& bodies);

  std::vector<Reach> reachNow_;                                // by body
  std::vector<Reach> built_;                                   // by body, as the list was made
  std::vector<std::pair<std::uint32_t, std::uint32_t>> list_;  // body indices that may meet, lower first
  std::vector<std::uint32_t> near_;                            // those within reach this step
  std::vector<std::uint32_t> cellOf_;                          // by body
  std::vector<std::uint32_t> cellStart_;                       // where each cell's bodies begin in filed_
  std::vector<std::uint32_t> cellFill_;                        // scratch for filing
  std::vector<std::uint32_t> filed_;                           // bodies, cell by cell
  std::vector<Reach> filedReach_;                              // their reaches, in the same order
  std::int64_t listBuilds_ = 0;
  // The pairs in touch before this pass (sorted when first asked) and after it, by their keys; and by
  // their place in the list.
  mutable std::vector<KeyPair> before_;
  mutable bool beforeSorted_ = true;
  std::vector<KeyPair> now_;
  std::vector<std::uint8_t> touchedListed_;  // by listed pair
  std::vector<std::uint32_t> touchedAt_;     // the listed pairs in touch
  std::vector<std::uint32_t> touchedAtBefore_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> heldPairs_;  // scratch for a fresh list: body indices
  std::vector<std::uint32_t> partnerStart_, partners_;              // and each body's partners among them
  static constexpr std::uint32_t kSlots = 8;
  struct alignas(16) PartnerSlots {
    std::array<std::uint32_t, kSlots> body;  // the first few of them, the rest none
  };
  std::vector<PartnerSlots> partnerSlots_;
  std::vector<Shape> shapes_;  // by body
  std::vector<Mover> movers_;  // by body
  std::vector<Staged> staged_;
  std::vector<Row> rows_;
  std::vector<Friction> friction_;  // by row
  std::vector<float> impulse_;      // by row, the normal impulse so far
  std::vector<Deep> deep_;
  std::vector<std::uint64_t> groupsOf_;  // by body, the groups of rows it is in
  std::vector<Lanes> velocity_;          // the bodies' velocities while they are solved
  std::vector<Lanes> response_;          // inverse mass on each free axis
  std::vector<Lanes> shift_;
};

}  // namespace engine::detail
