#include "engine/physics/detail/QueryIndex.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine::detail {

namespace {

constexpr std::size_t kBlock = QueryIndex::kBlock;

template <class T>
void insertAt(std::vector<T>& v, std::size_t at, const T& value) {
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), value);
}
template <class T>
void eraseAt(std::vector<T>& v, std::size_t at) {
  v.erase(v.begin() + static_cast<std::ptrdiff_t>(at));
}

float boundOf(const WorldShape& s) {
  switch (s.kind) {
    case ShapeKind::Sphere:
      return s.radius;
    case ShapeKind::Capsule:
      return s.halfHeight + s.radius;
    case ShapeKind::Box:
      return glm::length(s.half);
    case ShapeKind::Cylinder:
      return std::sqrt(s.radius * s.radius + s.halfHeight * s.halfHeight);
  }
  return 0;
}

bool aabbOverlap(const WorldShape& a, const WorldShape& b) {
  return a.aabbMin.x <= b.aabbMax.x && a.aabbMax.x >= b.aabbMin.x && a.aabbMin.y <= b.aabbMax.y &&
         a.aabbMax.y >= b.aabbMin.y && a.aabbMin.z <= b.aabbMax.z && a.aabbMax.z >= b.aabbMin.z;
}

// Calls fn(i) for every set bit i of the block words, in increasing order.
template <class Fn>
void forEachBit(const std::vector<std::uint64_t>& words, Fn&& fn) {
  for (std::size_t b = 0; b < words.size(); ++b)
    for (std::uint64_t w = words[b]; w != 0; w &= w - 1) fn(b * kBlock + static_cast<std::size_t>(std::countr_zero(w)));
}

// ---- the sphere kernels ----
// For a sphere (c, r), collider i is near when the distance from c to its core segment is at most
// r + radius[i]: t = clamp(((c - a) . ab) * inv, 0, 1), d = (c - a) - ab * t, |d|^2 <= (r + radius)^2.
// Both widths evaluate exactly this, operation by operation (max and min keep `t > 0 ? t : 0` and
// `t < 1 ? t : 1`, NaN included), and the module is built without fused multiply-add. Cores with no x or
// z extent (upright capsules, and the point cores of everything else: all but leaning capsules) skip the
// terms that are exact zeros for them, a block at a time, which changes no result: a zero added to a value
// or taken from it leaves it as it was, and t only differs in the sign of a zero, which the clamp makes +0.

struct SphereArrays {
  const float* ax;
  const float* ay;
  const float* az;
  const float* abx;
  const float* aby;
  const float* abz;
  const float* inv;
  const float* radius;
};

using SphereBitsFn = void (*)(const SphereArrays&, const Vec3& c, float r, const std::uint64_t* eligible,
                              const std::uint64_t* tilted, std::uint64_t* bits, std::size_t blocks);
// Writes colliders[i] for every set bit i in order to out; returns the count. `out` may be written up
// to four places beyond it.
using ListFn = std::size_t (*)(const std::uint64_t* bits, std::size_t blocks, Collider* const* colliders,
                               Collider** out);

// One group of lanes starting at i: the near bits, general cores and upright ones.
__attribute__((target("avx2"))) inline unsigned nearGeneral8(const SphereArrays& a, std::size_t i, __m256 cx, __m256 cy,
                                                             __m256 cz, __m256 rv) {
  const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
  const __m256 px = _mm256_sub_ps(cx, _mm256_loadu_ps(a.ax + i));
  const __m256 py = _mm256_sub_ps(cy, _mm256_loadu_ps(a.ay + i));
  const __m256 pz = _mm256_sub_ps(cz, _mm256_loadu_ps(a.az + i));
  const __m256 abx = _mm256_loadu_ps(a.abx + i), aby = _mm256_loadu_ps(a.aby + i), abz = _mm256_loadu_ps(a.abz + i);
  const __m256 dot =
      _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(px, abx), _mm256_mul_ps(py, aby)), _mm256_mul_ps(pz, abz));
  __m256 t = _mm256_mul_ps(dot, _mm256_loadu_ps(a.inv + i));
  t = _mm256_min_ps(_mm256_max_ps(t, zero), one);
  const __m256 dx = _mm256_sub_ps(px, _mm256_mul_ps(abx, t));
  const __m256 dy = _mm256_sub_ps(py, _mm256_mul_ps(aby, t));
  const __m256 dz = _mm256_sub_ps(pz, _mm256_mul_ps(abz, t));
  const __m256 d2 = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)), _mm256_mul_ps(dz, dz));
  const __m256 rr = _mm256_add_ps(rv, _mm256_loadu_ps(a.radius + i));
  return static_cast<unsigned>(_mm256_movemask_ps(_mm256_cmp_ps(d2, _mm256_mul_ps(rr, rr), _CMP_LE_OQ)));
}

__attribute__((target("avx2"))) inline unsigned nearUpright8(const SphereArrays& a, std::size_t i, __m256 cx, __m256 cy,
                                                             __m256 cz, __m256 rv) {
  const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
  const __m256 px = _mm256_sub_ps(cx, _mm256_loadu_ps(a.ax + i));
  const __m256 py = _mm256_sub_ps(cy, _mm256_loadu_ps(a.ay + i));
  const __m256 pz = _mm256_sub_ps(cz, _mm256_loadu_ps(a.az + i));
  const __m256 aby = _mm256_loadu_ps(a.aby + i);
  __m256 t = _mm256_mul_ps(_mm256_mul_ps(py, aby), _mm256_loadu_ps(a.inv + i));
  t = _mm256_min_ps(_mm256_max_ps(t, zero), one);
  const __m256 dy = _mm256_sub_ps(py, _mm256_mul_ps(aby, t));
  const __m256 d2 = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(px, px), _mm256_mul_ps(dy, dy)), _mm256_mul_ps(pz, pz));
  const __m256 rr = _mm256_add_ps(rv, _mm256_loadu_ps(a.radius + i));
  return static_cast<unsigned>(_mm256_movemask_ps(_mm256_cmp_ps(d2, _mm256_mul_ps(rr, rr), _CMP_LE_OQ)));
}

// The near bits of one block: all eight groups straight through when every collider in it is wanted, else
// only the groups holding one.
template <unsigned (*Near)(const SphereArrays&, std::size_t, __m256, __m256, __m256, __m256)>
__attribute__((target("avx2"))) inline std::uint64_t blockAvx2(const SphereArrays& a, std::size_t base,
                                                               std::uint64_t want, __m256 cx, __m256 cy, __m256 cz,
                                                               __m256 rv) {
  std::uint64_t word = 0;
  if (want == ~std::uint64_t{0}) {
#pragma GCC unroll 8
    for (std::size_t g = 0; g < kBlock; g += 8)
      word |= static_cast<std::uint64_t>(Near(a, base + g, cx, cy, cz, rv)) << g;
  } else {
    // One bit at the foot of each group's byte that holds a wanted collider.
    std::uint64_t groups = want | (want >> 4);
    groups |= groups >> 2;
    groups |= groups >> 1;
    for (groups &= 0x0101010101010101u; groups != 0; groups &= groups - 1) {
      const std::size_t g = static_cast<std::size_t>(std::countr_zero(groups));
      word |= static_cast<std::uint64_t>(Near(a, base + g, cx, cy, cz, rv)) << g;
    }
  }
  return word & want;
}

__attribute__((target("avx2"))) void sphereBitsAvx2(const SphereArrays& arrays, const Vec3& c, float r,
                                                    const std::uint64_t* eligible, const std::uint64_t* tilted,
                                                    std::uint64_t* bits, std::size_t blocks) {
  const SphereArrays a = arrays;
  const __m256 cx = _mm256_set1_ps(c.x), cy = _mm256_set1_ps(c.y), cz = _mm256_set1_ps(c.z);
  const __m256 rv = _mm256_set1_ps(r);
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::uint64_t want = eligible[b];
    if (want == 0)
      bits[b] = 0;
    else if (tilted[b] == 0)
      bits[b] = blockAvx2<nearUpright8>(a, b * kBlock, want, cx, cy, cz, rv);
    else
      bits[b] = blockAvx2<nearGeneral8>(a, b * kBlock, want, cx, cy, cz, rv);
  }
}

inline unsigned nearGeneral4(const SphereArrays& a, std::size_t i, __m128 cx, __m128 cy, __m128 cz, __m128 rv) {
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  const __m128 px = _mm_sub_ps(cx, _mm_loadu_ps(a.ax + i));
  const __m128 py = _mm_sub_ps(cy, _mm_loadu_ps(a.ay + i));
  const __m128 pz = _mm_sub_ps(cz, _mm_loadu_ps(a.az + i));
  const __m128 abx = _mm_loadu_ps(a.abx + i), aby = _mm_loadu_ps(a.aby + i), abz = _mm_loadu_ps(a.abz + i);
  const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(px, abx), _mm_mul_ps(py, aby)), _mm_mul_ps(pz, abz));
  __m128 t = _mm_mul_ps(dot, _mm_loadu_ps(a.inv + i));
  t = _mm_min_ps(_mm_max_ps(t, zero), one);
  const __m128 dx = _mm_sub_ps(px, _mm_mul_ps(abx, t));
  const __m128 dy = _mm_sub_ps(py, _mm_mul_ps(aby, t));
  const __m128 dz = _mm_sub_ps(pz, _mm_mul_ps(abz, t));
  const __m128 d2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
  const __m128 rr = _mm_add_ps(rv, _mm_loadu_ps(a.radius + i));
  return static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(d2, _mm_mul_ps(rr, rr))));
}

inline unsigned nearUpright4(const SphereArrays& a, std::size_t i, __m128 cx, __m128 cy, __m128 cz, __m128 rv) {
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  const __m128 px = _mm_sub_ps(cx, _mm_loadu_ps(a.ax + i));
  const __m128 py = _mm_sub_ps(cy, _mm_loadu_ps(a.ay + i));
  const __m128 pz = _mm_sub_ps(cz, _mm_loadu_ps(a.az + i));
  const __m128 aby = _mm_loadu_ps(a.aby + i);
  __m128 t = _mm_mul_ps(_mm_mul_ps(py, aby), _mm_loadu_ps(a.inv + i));
  t = _mm_min_ps(_mm_max_ps(t, zero), one);
  const __m128 dy = _mm_sub_ps(py, _mm_mul_ps(aby, t));
  const __m128 d2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(px, px), _mm_mul_ps(dy, dy)), _mm_mul_ps(pz, pz));
  const __m128 rr = _mm_add_ps(rv, _mm_loadu_ps(a.radius + i));
  return static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(d2, _mm_mul_ps(rr, rr))));
}

void sphereBitsSse2(const SphereArrays& arrays, const Vec3& c, float r, const std::uint64_t* eligible,
                    const std::uint64_t* tilted, std::uint64_t* bits, std::size_t blocks) {
  const SphereArrays a = arrays;
  const __m128 cx = _mm_set1_ps(c.x), cy = _mm_set1_ps(c.y), cz = _mm_set1_ps(c.z);
  const __m128 rv = _mm_set1_ps(r);
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::uint64_t want = eligible[b];
    std::uint64_t word = 0;
    const bool upright = tilted[b] == 0;
    for (std::size_t g = 0; g < kBlock && want != 0; g += 4) {
      if (((want >> g) & 0xFu) == 0) continue;
      const std::size_t i = b * kBlock + g;
      const unsigned near = upright ? nearUpright4(a, i, cx, cy, cz, rv) : nearGeneral4(a, i, cx, cy, cz, rv);
      word |= static_cast<std::uint64_t>(near) << g;
    }
    bits[b] = word & want;
  }
}

// Four pointers at a time: a permutation per nibble of hit bits packs the hits to the front of a 256-bit
// store, and the nibble's bit count moves the write position on.
struct Pack {
  alignas(32) std::int32_t lanes[8];
  std::int32_t count;
};

constexpr std::array<Pack, 16> makePacks() {
  std::array<Pack, 16> packs{};
  for (int m = 0; m < 16; ++m) {
    int k = 0;
    for (int bit = 0; bit < 4; ++bit)
      if (m & (1 << bit)) {
        packs[m].lanes[2 * k] = 2 * bit;
        packs[m].lanes[2 * k + 1] = 2 * bit + 1;
        ++k;
      }
    for (int rest = k; rest < 4; ++rest) {
      packs[m].lanes[2 * rest] = 0;
      packs[m].lanes[2 * rest + 1] = 1;
    }
    packs[m].count = k;
  }
  return packs;
}
alignas(32) constexpr std::array<Pack, 16> kPacks = makePacks();

__attribute__((target("avx2,popcnt"))) std::size_t listAvx2(const std::uint64_t* bits, std::size_t blocks,
                                                            Collider* const* colliders, Collider** out) {
  static_assert(sizeof(Collider*) == 8);
  std::size_t count = 0;
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::uint64_t w = bits[b];
    if (w == 0) continue;
    Collider* const* base = colliders + b * kBlock;
    if (std::popcount(w) <= 8) {  // a few: one by one
      for (std::uint64_t left = w; left != 0; left &= left - 1) out[count++] = base[std::countr_zero(left)];
      continue;
    }
    if (w == ~std::uint64_t{0}) {  // the whole block: common when the sphere holds most of the field
      for (std::size_t k = 0; k < kBlock; k += 4)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + count + k),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + k)));
      count += kBlock;
      continue;
    }
    for (std::size_t k = 0; k < kBlock; k += 8) {
      const unsigned byte = static_cast<unsigned>(w >> k) & 0xFFu;
      if (byte == 0) continue;
      const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + k));
      const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + k + 4));
      if (byte == 0xFFu) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + count), lo);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + count + 4), hi);
        count += 8;
        continue;
      }
      const Pack& pl = kPacks[byte & 0xFu];
      const Pack& ph = kPacks[byte >> 4];
      _mm256_storeu_si256(
          reinterpret_cast<__m256i*>(out + count),
          _mm256_permutevar8x32_epi32(lo, _mm256_load_si256(reinterpret_cast<const __m256i*>(pl.lanes))));
      count += static_cast<std::size_t>(pl.count);
      _mm256_storeu_si256(
          reinterpret_cast<__m256i*>(out + count),
          _mm256_permutevar8x32_epi32(hi, _mm256_load_si256(reinterpret_cast<const __m256i*>(ph.lanes))));
      count += static_cast<std::size_t>(ph.count);
    }
  }
  return count;
}

std::size_t listScalar(const std::uint64_t* bits, std::size_t blocks, Collider* const* colliders, Collider** out) {
  std::size_t count = 0;
  for (std::size_t b = 0; b < blocks; ++b)
    for (std::uint64_t w = bits[b]; w != 0; w &= w - 1)
      out[count++] = colliders[b * kBlock + static_cast<std::size_t>(std::countr_zero(w))];
  return count;
}

bool cpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

SphereKernel& kernelInUse() {
  static SphereKernel kernel = cpuHasAvx2() ? SphereKernel::Avx2 : SphereKernel::Sse2;
  return kernel;
}

}  // namespace

SphereKernel sphereKernel() { return kernelInUse(); }

bool selectSphereKernel(SphereKernel kernel) {
  if (kernel == SphereKernel::Avx2 && !cpuHasAvx2()) return false;
  kernelInUse() = kernel;
  return true;
}

// ---- the index ----

void QueryIndex::insert(std::size_t at, Collider& c) {
  validatedAt_ = ~std::uint64_t{0};  // the new entry is read at the next pass
  bitsStale_ = true;
  insertAt(colliders_, at, &c);
  insertAt(objects_, at, &c.object());
  insertAt(transforms_, at, static_cast<const Transform*>(&c.object().transform()));
  insertAt(versions_, at, kNever);
  insertAt(layerBit_, at, layers::mask(c.object().layer()));
  insertAt(trigger_, at, std::uint8_t{c.isTrigger()});
  insertAt(round_, at, std::uint8_t{0});
  insertAt(tilted_, at, std::uint8_t{0});
  insertAt(shapes_, at, WorldShape{});
  insertAt(sizedAt_, at, Vec3(0));
  insertAt(sized_, at, std::uint8_t{0});
  const std::size_t padded = blocks() * kBlock;
  for (auto* v : {&ax_, &ay_, &az_, &abx_, &aby_, &abz_, &inv_, &radius_}) {
    insertAt(*v, at, 0.0f);
    v->resize(padded);  // the entries past the colliders are padding, zeros
  }
  insertAt(padded_, at, static_cast<Collider*>(&c));
  padded_.resize(padded);
  refresh(at);
}

void QueryIndex::erase(std::size_t at) {
  bitsStale_ = true;
  eraseAt(colliders_, at);
  eraseAt(objects_, at);
  eraseAt(transforms_, at);
  eraseAt(versions_, at);
  eraseAt(layerBit_, at);
  eraseAt(trigger_, at);
  eraseAt(round_, at);
  eraseAt(tilted_, at);
  eraseAt(shapes_, at);
  eraseAt(sizedAt_, at);
  eraseAt(sized_, at);
  const std::size_t padded = blocks() * kBlock;
  for (auto* v : {&ax_, &ay_, &az_, &abx_, &aby_, &abz_, &inv_, &radius_}) {
    eraseAt(*v, at);
    v->resize(padded);
  }
  eraseAt(padded_, at);
  padded_.resize(padded);
}

void QueryIndex::invalidate(std::size_t at) {
  validatedAt_ = ~std::uint64_t{0};
  bitsStale_ = true;
  trigger_[at] = colliders_[at]->isTrigger();
  sized_[at] = 0;
  refresh(at);
}

void QueryIndex::refresh(std::size_t i) {
  // What Collider::worldShape gives, with the sizes kept while the scale and the shape stay: most moves
  // are moves, not resizes.
  const Collider& collider = *colliders_[i];
  const Transform& t = *transforms_[i];
  WorldShape& s = shapes_[i];
  const Vec3 scale = t.lossyScale();
  if (!sized_[i] || scale != sizedAt_[i]) {
    s = sizeShape(collider.localShape(), scale);
    sizedAt_[i] = scale;
    sized_[i] = 1;
  }
  placeSized(s, t.transformPoint(collider.center()), t.rotation());
  versions_[i] = t.version();
  bool round = s.kind == ShapeKind::Sphere || s.kind == ShapeKind::Capsule;
  Vec3 a = s.kind == ShapeKind::Capsule ? s.segmentA() : s.center;
  Vec3 ab = s.kind == ShapeKind::Capsule ? s.segmentB() - a : Vec3(0);
  float len2 = glm::dot(ab, ab);
  const bool tilted = ab.x != 0.0f || ab.z != 0.0f;
  if (round_[i] != round || tilted_[i] != tilted) bitsStale_ = true;
  round_[i] = round;
  tilted_[i] = tilted;
  ax_[i] = a.x;
  ay_[i] = a.y;
  az_[i] = a.z;
  abx_[i] = ab.x;
  aby_[i] = ab.y;
  abz_[i] = ab.z;
  inv_[i] = len2 > 1e-12f ? 1.0f / len2 : 0.0f;
  radius_[i] = round ? s.radius : boundOf(s);
}

void QueryIndex::validate(LayerMask mask, bool withTriggers) {
  // Nothing moved and no layer changed since a pass that covered these layers: every entry is current.
  const std::uint64_t now = Transform::changeCount();
  if (now == validatedAt_ && (mask & ~validatedMask_) == 0 && (!withTriggers || validatedTriggers_)) return;
  if (now != validatedAt_) {
    validatedAt_ = now;
    validatedMask_ = 0;
    validatedTriggers_ = false;
  }
  validatedMask_ |= mask;
  validatedTriggers_ = validatedTriggers_ || withTriggers;
  const std::size_t n = objects_.size();
  // The layers, only when some object's layer changed since they were last read (each entry's is read
  // when it comes in).
  if (const std::uint64_t layersNow = SceneObject::layerChangeCount(); layersNow != layersReadAt_) {
    layersReadAt_ = layersNow;
    for (std::size_t i = 0; i < n; ++i) {
      const LayerMask bit = layers::mask(objects_[i]->layer());
      if (bit != layerBit_[i]) {
        layerBit_[i] = bit;
        bitsStale_ = true;
      }
    }
  }
  // The transforms lie all over the heap and most of a pass waits on memory: the one a few places on is
  // fetched while this entry is looked at (a hint only: it changes nothing the pass decides).
  const Transform* const* transforms = transforms_.data();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kFetchAhead < n && passes(i + kFetchAhead, mask, withTriggers)) {
      // The version leads the transform; a refresh reads its pose and kept matrix further on.
      const auto* t = reinterpret_cast<const char*>(transforms[i + kFetchAhead]);
      for (std::size_t line = 0; line < kTransformBytesRead; line += 64) __builtin_prefetch(t + line);
      // And the collider, for its centre.
      const auto* c = reinterpret_cast<const char*>(colliders_[i + kFetchAhead]);
      __builtin_prefetch(c);
      __builtin_prefetch(c + 64);
    }
    if (!passes(i, mask, withTriggers)) continue;
    if (transforms[i]->version() != versions_[i]) refresh(i);
  }
}

void QueryIndex::rebuildBits() {
  const std::size_t nb = blocks();
  for (auto& words : onLayer_) words.assign(nb, 0);
  triggerBits_.assign(nb, 0);
  exactBits_.assign(nb, 0);
  tiltedBits_.assign(nb, 0);
  presentLayers_ = 0;
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    const std::size_t word = i / kBlock;
    const std::uint64_t bit = std::uint64_t{1} << (i % kBlock);
    if (layerBit_[i] != 0) {
      onLayer_[static_cast<std::size_t>(std::countr_zero(layerBit_[i]))][word] |= bit;
      presentLayers_ |= layerBit_[i];
    }
    if (trigger_[i]) triggerBits_[word] |= bit;
    if (!round_[i]) exactBits_[word] |= bit;
    if (tilted_[i]) tiltedBits_[word] |= bit;
  }
  bitsStale_ = false;
}

bool QueryIndex::findEligible(LayerMask mask, bool withTriggers) {
  if (bitsStale_) rebuildBits();
  const std::size_t nb = blocks();
  eligible_.assign(nb, 0);
  const LayerMask present = mask & presentLayers_;
  if (present == 0) return false;  // none of these layers on the field: nothing to look at
  std::uint64_t* words = eligible_.data();
  for (LayerMask m = present; m != 0; m &= m - 1) {
    const std::uint64_t* on = onLayer_[static_cast<std::size_t>(std::countr_zero(m))].data();
    for (std::size_t b = 0; b < nb; ++b) words[b] |= on[b];
  }
  if (!withTriggers)
    for (std::size_t b = 0; b < nb; ++b) words[b] &= ~triggerBits_[b];
  return true;
}

void QueryIndex::overlap(const WorldShape& shape, LayerMask mask, bool withTriggers, std::vector<Collider*>& out) {
  if (!findEligible(mask, withTriggers)) return;
  if (shape.kind != ShapeKind::Sphere) {
    forEachBit(eligible_, [&](std::size_t i) {
      const WorldShape& s = shapes_[i];
      if (aabbOverlap(shape, s) && overlaps(shape, s)) out.push_back(colliders_[i]);
    });
    return;
  }
  // A sphere: the distance from its centre to each core segment, over plain arrays and without branches
  // (on a crowded field about half the colliders are hits, in no order a branch could learn).
  const std::size_t nb = blocks();
  const bool wide = kernelInUse() == SphereKernel::Avx2;
  const SphereBitsFn sphereBits = wide ? sphereBitsAvx2 : sphereBitsSse2;
  const ListFn list = wide ? listAvx2 : listScalar;
  const SphereArrays arrays{ax_.data(),  ay_.data(),  az_.data(),  abx_.data(),
                            aby_.data(), abz_.data(), inv_.data(), radius_.data()};
  hitBits_.resize(nb);
  sphereBits(arrays, shape.center, shape.radius, eligible_.data(), tiltedBits_.data(), hitBits_.data(), nb);
  // Boxes and cylinders whose bounding sphere the sphere meets: the exact test decides.
  for (std::size_t b = 0; b < nb; ++b)
    for (std::uint64_t near = hitBits_[b] & exactBits_[b]; near != 0; near &= near - 1) {
      const int bit = std::countr_zero(near);
      if (!overlaps(shape, shapes_[b * kBlock + static_cast<std::size_t>(bit)]))
        hitBits_[b] &= ~(std::uint64_t{1} << bit);
    }
  found_.resize(nb * kBlock + 4);
  const std::size_t count = list(hitBits_.data(), nb, padded_.data(), found_.data());
  out.insert(out.end(), found_.data(), found_.data() + count);
}

std::optional<QueryIndex::Hit> QueryIndex::cast(const Vec3& origin, float radius, const Vec3& d, float maxDistance,
                                                LayerMask mask, bool withTriggers) {
  Vec3 invDir{1.0f / d.x, 1.0f / d.y, 1.0f / d.z};
  std::optional<Hit> best;
  if (!findEligible(mask, withTriggers)) return best;
  forEachBit(eligible_, [&](std::size_t i) {
    const WorldShape& s = shapes_[i];
    if (!rayHitsAabb(s.aabbMin - Vec3(radius), s.aabbMax + Vec3(radius), origin, invDir, maxDistance)) return;
    auto h = radius > 0 ? sphereCastShape(s, origin, radius, d, maxDistance) : raycastShape(s, origin, d, maxDistance);
    // Strictly nearer: of two at the same distance the older collider wins.
    if (h && (!best || h->distance < best->cast.distance)) best = Hit{colliders_[i], *h};
  });
  return best;
}

}  // namespace engine::detail
