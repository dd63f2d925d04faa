#include "engine/physics/detail/Crowd.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/detail/WorldShape.h"

namespace engine::detail {

namespace {

constexpr float kBounceThreshold = 0.2f;  // closing speeds below this never bounce

__m128 lanes(const Vec3& v) { return _mm_setr_ps(v.x, v.y, v.z, 0.0f); }

Vec3 vec3(__m128 v) {
  alignas(16) float f[4];
  _mm_store_ps(f, v);
  return {f[0], f[1], f[2]};
}

float positive(float x) { return _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(x), _mm_setzero_ps())); }

// x held within [-limit, limit] (nothing, for a limit below 0), without a branch.
float within(float x, float limit) {
  const __m128 l = _mm_max_ss(_mm_set_ss(limit), _mm_setzero_ps());
  return _mm_cvtss_f32(_mm_min_ss(_mm_max_ss(_mm_set_ss(x), _mm_sub_ss(_mm_setzero_ps(), l)), l));
}

// The dot product of the first three lanes, the fourth being zero in both.
float dot3(__m128 a, __m128 b) {
  const __m128 m = _mm_mul_ps(a, b);
  const __m128 s = _mm_add_ps(m, _mm_movehl_ps(m, m));  // x + z, y + w
  return _mm_cvtss_f32(_mm_add_ss(s, _mm_shuffle_ps(s, s, 1)));
}

}  // namespace

namespace {

// The closest points of two capsules' segments, and how far apart they are.
struct Closest {
  Vec3 pa, pb;
  float dist;
};

inline Closest closestOf(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1) {
  Closest c;
  if (a0.x == a1.x && a0.z == a1.z && b0.x == b1.x && b0.z == b1.z) {
    // Both standing straight up, the usual case: closest at the middle of the heights they share, or
    // between the nearest ends.
    const float loA = std::min(a0.y, a1.y), hiA = std::max(a0.y, a1.y);
    const float loB = std::min(b0.y, b1.y), hiB = std::max(b0.y, b1.y);
    const float lo = std::max(loA, loB), hi = std::min(hiA, hiB);
    float ya, yb;
    if (lo <= hi) {
      ya = yb = 0.5f * (lo + hi);
    } else if (hiA < loB) {
      ya = hiA;
      yb = loB;
    } else {
      ya = loA;
      yb = hiB;
    }
    c.pa = Vec3(a0.x, ya, a0.z);
    c.pb = Vec3(b0.x, yb, b0.z);
  } else {
    float s = 0, t = 0;
    closestSegmentParameters(a0, a1, b0, b1, s, t);
    c.pa = a0 + (a1 - a0) * s;
    c.pb = b0 + (b1 - b0) * t;
  }
  c.dist = glm::length(c.pa - c.pb);
  return c;
}

// The contact of two capsules from their closest points: the normal from b towards a, the surface points
// and the gap.
CrowdContact contactAt(const Closest& k, const Vec3& a0, const Vec3& a1, float ra, const Vec3& b0, const Vec3& b1,
                       float rb) {
  Vec3 n;
  if (k.dist > 1e-6f) {
    n = (k.pa - k.pb) / k.dist;
  } else {
    // The segments meet: push apart across both axes, or along x when that is all there is.
    Vec3 across = glm::cross(a1 - a0, b1 - b0);
    if (glm::dot(across, across) < 1e-12f) across = glm::cross(a1 - a0, Vec3(0, 0, 1));
    if (glm::dot(across, across) < 1e-12f) across = Vec3(1, 0, 0);
    n = glm::normalize(across);
  }
  CrowdContact c;
  c.normal = n;
  c.pointOnA = k.pa - n * ra;
  c.pointOnB = k.pb + n * rb;
  c.separation = k.dist - ra - rb;
  return c;
}

}  // namespace

CrowdContact capsuleContact(const Vec3& a0, const Vec3& a1, float ra, const Vec3& b0, const Vec3& b1, float rb) {
  return contactAt(closestOf(a0, a1, b0, b1), a0, a1, ra, b0, b1, rb);
}

bool CrowdSolver::listStale(const std::vector<CrowdBody>& bodies) const {
  if (built_.size() != bodies.size()) return true;
  constexpr float kDrift = kListMargin * 0.5f;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Reach& now = reachNow_[i];
    const Reach& then = built_[i];
    if (bodies[i].key != then.key) return true;
    const float dx = now.x - then.x, dz = now.z - then.z;
    // Each side may come kDrift nearer before a pair outside the list could meet.
    const float drift = std::sqrt(dx * dx + dz * dz) + std::max(0.0f, now.reach - then.reach);
    if (!(drift <= kDrift) || !(std::abs(now.low - then.low) <= kDrift) || !(std::abs(now.high - then.high) <= kDrift))
      return true;
  }
  return false;
}

void CrowdSolver::buildList(const std::vector<CrowdBody>& bodies) {
  const auto n = static_cast<std::uint32_t>(bodies.size());
  built_ = reachNow_;
  for (std::uint32_t i = 0; i < n; ++i) built_[i].key = bodies[i].key;
  list_.clear();
  // A grid across x and z with cells as wide as the widest reach, each body filed under the cell of its
  // lowest corner: bodies that may meet are then filed in the same cell or in neighbouring ones. A body
  // lost to a broken number meets nothing.
  constexpr float kHalf = kListMargin * 0.5f;
  auto filable = [](const Reach& r) {
    return std::isfinite(r.x) && std::isfinite(r.z) && std::isfinite(r.reach) && std::isfinite(r.low) &&
           std::isfinite(r.high);
  };
  float cell = 1e-3f, lowX = 0, lowZ = 0, highX = 0, highZ = 0;
  bool first = true;
  for (std::uint32_t i = 0; i < n; ++i) {
    const Reach& r = built_[i];
    if (!filable(r)) continue;
    const float wide = r.reach + kHalf;
    cell = std::max(cell, 2 * wide);
    lowX = first ? r.x - wide : std::min(lowX, r.x - wide);
    lowZ = first ? r.z - wide : std::min(lowZ, r.z - wide);
    highX = first ? r.x - wide : std::max(highX, r.x - wide);
    highZ = first ? r.z - wide : std::max(highZ, r.z - wide);
    first = false;
  }
  // Bodies strewn far apart would need a huge grid: wider cells keep it to a few per body.
  const double most = 4.0 * n + 16;
  double across = 1, down = 1;
  for (;;) {
    across = std::floor((static_cast<double>(highX) - lowX) / cell) + 1;
    down = std::floor((static_cast<double>(highZ) - lowZ) / cell) + 1;
    if (across * down <= most) break;
    cell *= 2;
  }
  const auto columns = static_cast<std::uint64_t>(across), rows = static_cast<std::uint64_t>(down);
  cellOf_.resize(n);
  cellStart_.assign(columns * rows + 2, 0);
  const auto lost = static_cast<std::uint32_t>(columns * rows);  // filed after every cell, never looked at
  for (std::uint32_t i = 0; i < n; ++i) {
    const Reach& r = built_[i];
    if (filable(r)) {
      const float wide = r.reach + kHalf;
      const auto cx = std::min<std::uint64_t>(static_cast<std::uint64_t>((r.x - wide - lowX) / cell), columns - 1);
      const auto cz = std::min<std::uint64_t>(static_cast<std::uint64_t>((r.z - wide - lowZ) / cell), rows - 1);
      cellOf_[i] = static_cast<std::uint32_t>(cz * columns + cx);
    } else {
      cellOf_[i] = lost;
    }
    ++cellStart_[cellOf_[i] + 1];
  }
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  filed_.resize(n);
  filedReach_.resize(n);
  {
    std::vector<std::uint32_t>& next = cellFill_;
    next.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::uint32_t at = next[cellOf_[i]]++;
      filed_[at] = i;
      filedReach_[at] = built_[i];
    }
  }
  // Each pair is written, and kept by moving on past it only if they may meet: no branch per pair.
  std::size_t listed = 0;
  auto scan = [&](std::uint32_t k, std::uint32_t from, std::uint32_t to) {
    if (list_.size() < listed + (to - from)) list_.resize(std::max(2 * list_.size(), listed + (to - from)));
    const Reach& p = filedReach_[k];
    const std::uint32_t bodyK = filed_[k];
    auto* const out = list_.data();
    for (std::uint32_t m = from; m < to; ++m) {
      const Reach& q = filedReach_[m];
      const float dx = p.x - q.x, dz = p.z - q.z, reach = p.reach + q.reach + kListMargin;
      out[listed] = {std::min(bodyK, filed_[m]), std::max(bodyK, filed_[m])};
      listed += (dx * dx + dz * dz < reach * reach) & (q.low - kListMargin <= p.high) & (q.high + kListMargin >= p.low);
    }
  };
  for (std::uint64_t cz = 0; cz < rows; ++cz)
    for (std::uint64_t cx = 0; cx < columns; ++cx) {
      const std::uint64_t here = cz * columns + cx;
      const std::uint32_t from = cellStart_[here], to = cellStart_[here + 1];
      if (from == to) continue;
      // The neighbours not yet visited: east, and the three cells of the next row.
      std::uint64_t others[4];
      int count = 0;
      if (cx + 1 < columns) others[count++] = here + 1;
      if (cz + 1 < rows) {
        if (cx > 0) others[count++] = here + columns - 1;
        others[count++] = here + columns;
        if (cx + 1 < columns) others[count++] = here + columns + 1;
      }
      for (std::uint32_t k = from; k < to; ++k) {
        scan(k, k + 1, to);
        for (int o = 0; o < count; ++o) scan(k, cellStart_[others[o]], cellStart_[others[o] + 1]);
      }
    }
  list_.resize(listed);
  ++listBuilds_;
}

const std::vector<CrowdSolver::KeyPair>& CrowdSolver::sortedBefore() const {
  if (!beforeSorted_) {
    std::sort(before_.begin(), before_.end());
    beforeSorted_ = true;
  }
  return before_;
}

bool CrowdSolver::touchedBefore(std::uint64_t keyA, std::uint64_t keyB) const {
  const std::vector<KeyPair>& before = sortedBefore();
  return std::binary_search(before.begin(), before.end(), KeyPair{std::min(keyA, keyB), std::max(keyA, keyB)});
}

void CrowdSolver::solve(std::vector<CrowdBody>& bodies, std::vector<CrowdContact>& touching) {
  touching.clear();
  before_.swap(now_);
  beforeSorted_ = false;
  now_.clear();
  const auto n = static_cast<std::uint32_t>(bodies.size());
  // Each body's reach across x and z: a circle about a standing body's axis, or about the box of one that
  // leans; and its height.
  reachNow_.resize(n);
  shapes_.resize(n);
  movers_.resize(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    CrowdBody& body = bodies[i];
    body.shift = Vec3(0);
    body.woken = false;
    body.pushed = false;
    const float r = body.radius + body.threshold + kKeepGap;  // far enough to find a pair kept in touch
    Reach& reach = reachNow_[i];
    if (body.a.x == body.b.x && body.a.z == body.b.z) {
      reach.x = body.a.x;
      reach.z = body.a.z;
      reach.reach = r;
    } else {
      reach.x = 0.5f * (body.a.x + body.b.x);
      reach.z = 0.5f * (body.a.z + body.b.z);
      reach.reach = 0.5f * std::hypot(body.a.x - body.b.x, body.a.z - body.b.z) + r;
    }
    reach.low = std::min(body.a.y, body.b.y) - r;
    reach.high = std::max(body.a.y, body.b.y) + r;
    shapes_[i] = {body.a, body.radius, body.b, body.threshold, body.layerBit, body.touches, body.key};
    movers_[i] = {body.velocity, body.threshold, body.linearFactor * body.invMass, body.friction, body.bounciness};
  }
  // The pairs that may meet are listed with a margin, and listed again only once some body has moved
  // half of it.
  // Each listed pair knows whether it was in touch after the last pass. A fresh list learns it from the
  // old one while the same bodies stand at the same places, else from the pairs' keys.
  if (listStale(bodies)) {
    const bool sameBodies =
        built_.size() == n && std::equal(bodies.begin(), bodies.end(), built_.begin(),
                                         [](const CrowdBody& b, const Reach& r) { return b.key == r.key; });
    heldPairs_.clear();
    if (sameBodies)
      for (const std::uint32_t k : touchedAt_) heldPairs_.push_back(list_[k]);
    buildList(bodies);
    touchedListed_.assign(list_.size(), 0);
    touchedAt_.clear();  // its places were in the old list
    auto mark = [&](std::uint32_t k) {
      touchedListed_[k] = 1;
      touchedAt_.push_back(k);
    };
    if (sameBodies) {
      // Each body's partners of the last pass (the ones after it), then the listed pairs among them.
      partnerStart_.assign(n + 1, 0);
      for (const auto& [i, j] : heldPairs_) ++partnerStart_[i + 1];
      for (std::uint32_t i = 0; i < n; ++i) partnerStart_[i + 1] += partnerStart_[i];
      partners_.resize(heldPairs_.size());
      cellFill_.assign(partnerStart_.begin(), partnerStart_.end() - 1);
      for (const auto& [i, j] : heldPairs_) partners_[cellFill_[i]++] = j;
      // Most bodies have a few such partners: up to eight are compared with one listed pair at once, with
      // no branch on how many there are; a body with more goes through them one by one.
      constexpr std::uint32_t kNone = ~std::uint32_t{0};
      partnerSlots_.resize(n);
      for (std::uint32_t i = 0; i < n; ++i) {
        PartnerSlots& slots = partnerSlots_[i];
        const std::uint32_t from = partnerStart_[i], count = partnerStart_[i + 1] - from;
        for (std::uint32_t s = 0; s < kSlots; ++s) slots.body[s] = s < count ? partners_[from + s] : kNone;
      }
      touchedAt_.resize(list_.size());
      std::size_t marked = 0;
      for (std::uint32_t k = 0; k < list_.size(); ++k) {
        const auto [i, j] = list_[k];
        bool held;
        if (partnerStart_[i + 1] - partnerStart_[i] <= kSlots) {
          const __m128i want = _mm_set1_epi32(static_cast<int>(j));
          const auto* slots = reinterpret_cast<const __m128i*>(partnerSlots_[i].body.data());
          const __m128i same = _mm_or_si128(_mm_cmpeq_epi32(_mm_load_si128(slots), want),
                                            _mm_cmpeq_epi32(_mm_load_si128(slots + 1), want));
          held = _mm_movemask_epi8(same) != 0;
        } else {
          held = std::find(partners_.begin() + partnerStart_[i], partners_.begin() + partnerStart_[i + 1], j) !=
                 partners_.begin() + partnerStart_[i + 1];
        }
        touchedListed_[k] = held;
        touchedAt_[marked] = k;
        marked += held;
      }
      touchedAt_.resize(marked);
    } else if (!before_.empty()) {
      const std::vector<KeyPair>& before = sortedBefore();
      for (std::uint32_t k = 0; k < list_.size(); ++k) {
        const std::uint64_t ka = bodies[list_[k].first].key, kb = bodies[list_[k].second].key;
        if (std::binary_search(before.begin(), before.end(), KeyPair{std::min(ka, kb), std::max(ka, kb)})) mark(k);
      }
    }
  }
  // The listed pairs within reach now, found without a branch per pair (about a third are).
  near_.resize(list_.size());
  std::size_t nearCount = 0;
  {
    const Reach* const reach = reachNow_.data();
    for (std::uint32_t k = 0; k < list_.size(); ++k) {
      const Reach& p = reach[list_[k].first];
      const Reach& q = reach[list_[k].second];
      const float dx = p.x - q.x, dz = p.z - q.z, r = p.reach + q.reach;
      near_[nearCount] = k;
      nearCount += (dx * dx + dz * dz < r * r) & (q.low <= p.high) & (q.high >= p.low);
    }
  }
  touchedAtBefore_.swap(touchedAt_);
  touchedAt_.clear();
  for (std::size_t m = 0; m < nearCount; ++m) {
    const std::uint32_t k = near_[m];
    const auto [i, j] = list_[k];
    const Shape& x = shapes_[i];
    const Shape& y = shapes_[j];
    if (!(x.touches & y.layerBit) || !(y.touches & x.layerBit)) continue;
    const Closest closest = closestOf(x.a, x.b, y.a, y.b);
    const float threshold = std::min(x.threshold, y.threshold);
    if (closest.dist - x.radius - y.radius >= threshold + kKeepGap) continue;
    CrowdContact c = contactAt(closest, x.a, x.b, x.radius, y.a, y.b, y.radius);
    c.began = !touchedListed_[k];
    if (c.separation >= threshold && c.began) continue;
    c.a = i;
    c.b = j;
    touching.push_back(c);
    touchedAt_.push_back(k);
    now_.push_back({std::min(x.key, y.key), std::max(x.key, y.key)});
  }
  for (const std::uint32_t k : touchedAtBefore_) touchedListed_[k] = 0;
  for (const std::uint32_t k : touchedAt_) touchedListed_[k] = 1;

  // A touch from an awake body wakes a sleeping one, as it would in one of Bullet's islands. Two sleeping
  // bodies stay in touch, and asleep.
  for (const CrowdContact& c : touching) {
    CrowdBody& x = bodies[c.a];
    CrowdBody& y = bodies[c.b];
    if (x.awake == y.awake) continue;
    (x.awake ? y : x).woken = true;
    x.awake = y.awake = true;
  }

  velocity_.resize(n);
  response_.resize(n);
  shift_.assign(n, Lanes{_mm_setzero_ps()});
  for (std::uint32_t i = 0; i < n; ++i) {
    velocity_[i].v = lanes(movers_[i].velocity);
    response_[i].v = lanes(movers_[i].response);
  }
  // Rows that share no body are swept one after another: none then waits on the one before it. Each row
  // takes the first of 64 groups that neither of its bodies is in yet (the last group takes the rest), and
  // the rows are swept group by group, in their own order within each.
  constexpr int kGroups = 64;
  groupsOf_.assign(n, 0);
  std::uint32_t start[kGroups + 1] = {};
  staged_.clear();
  auto inverse = [](float w) { return w > 0 ? 1.0f / w : 0.0f; };
  for (const CrowdContact& c : touching) {
    if (!bodies[c.a].awake || !bodies[c.b].awake) continue;
    const Mover& x = movers_[c.a];
    const Mover& y = movers_[c.b];
    const Vec3 rx = x.response, ry = y.response;
    auto mass = [&](const Vec3& dir) { return inverse(glm::dot((rx + ry) * dir, dir)); };
    const float invNormal = mass(c.normal);
    if (invNormal == 0) continue;
    const Vec3 rel = x.velocity - y.velocity;
    const float closing = glm::dot(rel, c.normal);
    // A pair kept in touch beyond its threshold needs no row unless it could close its gap within two steps.
    if (c.separation > std::min(x.threshold, y.threshold) && -closing * (2 * kStepTime) < c.separation) continue;
    // Friction along the way they slide, and across it.
    Vec3 slide = rel - c.normal * closing;
    if (glm::dot(slide, slide) < 1e-12f) {
      slide = glm::cross(c.normal, std::abs(c.normal.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
    }
    const Vec3 t1 = glm::normalize(slide);
    const Vec3 t2 = glm::cross(c.normal, t1);
    const float bounce = closing < -kBounceThreshold ? -closing * x.bounciness * y.bounciness : 0.0f;
    // Closing no faster than the gap allows within a step; apart at the bounce speed.
    // A shallow overlap eases apart with a little speed, as Bullet's contacts do; a deep one comes out of
    // the positions.
    const float overlap = -c.separation;
    float wanted = bounce, depth = 0;
    if (overlap < 0) {
      wanted = std::max(bounce, overlap / kStepTime);
    } else if (overlap <= kDeepOverlap) {
      wanted = std::max(bounce, kEasing * overlap / kStepTime);
    } else {
      depth = overlap;
    }
    std::uint64_t& ga = groupsOf_[c.a];
    std::uint64_t& gb = groupsOf_[c.b];
    const std::uint64_t free = ~(ga | gb);
    const int group = free ? std::countr_zero(free) : kGroups - 1;
    ga |= std::uint64_t{1} << group;
    gb |= std::uint64_t{1} << group;
    ++start[group + 1];
    staged_.push_back({{{lanes(c.normal)}, c.a, c.b, invNormal, wanted},
                       {{lanes(t1)}, {lanes(t2)}, mass(t1), mass(t2), std::min(x.friction * y.friction, 10.0f), depth},
                       static_cast<std::uint8_t>(group)});
  }
  {
    const auto count = static_cast<std::uint32_t>(staged_.size());
    for (int g = 0; g < kGroups; ++g) start[g + 1] += start[g];
    rows_.resize(count);
    friction_.resize(count);
    for (const Staged& row : staged_) {
      const std::uint32_t at = start[row.group]++;
      rows_[at] = row.row;
      friction_[at] = row.friction;
    }
    impulse_.assign(count, 0.0f);
    deep_.clear();
    for (std::uint32_t k = 0; k < count; ++k)
      if (friction_[k].depth > 0)
        deep_.push_back({rows_[k].normal, rows_[k].a, rows_[k].b, rows_[k].invNormal, friction_[k].depth});
  }
  Lanes* const velocity = velocity_.data();
  const Lanes* const response = response_.data();
  for (int sweep = 0; sweep < kVelocitySweeps; ++sweep) {
    for (std::size_t k = 0; k < rows_.size(); ++k) {
      const Row& row = rows_[k];
      const __m128 va = velocity[row.a].v, vb = velocity[row.b].v;
      const float speed = dot3(_mm_sub_ps(va, vb), row.normal.v);
      float& impulse = impulse_[k];
      // Without a branch: whether a row pushes is as likely as not, and a guess would often be wrong.
      const float total = positive(impulse + (row.wanted - speed) * row.invNormal);
      const __m128 push = _mm_mul_ps(row.normal.v, _mm_set1_ps(total - impulse));
      impulse = total;
      velocity[row.a].v = _mm_add_ps(va, _mm_mul_ps(response[row.a].v, push));
      velocity[row.b].v = _mm_sub_ps(vb, _mm_mul_ps(response[row.b].v, push));
    }
  }
  // Friction once, within what the pushes allow.
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    const float limit = friction_[k].friction * impulse_[k];
    const Row& row = rows_[k];
    const Friction& f = friction_[k];
    const __m128 ra = response[row.a].v, rb = response[row.b].v;
    __m128 va = velocity[row.a].v, vb = velocity[row.b].v;
    const float t1 = within(-dot3(_mm_sub_ps(va, vb), f.tangent1.v) * f.invTangent1, limit);
    const __m128 push1 = _mm_mul_ps(f.tangent1.v, _mm_set1_ps(t1));
    va = _mm_add_ps(va, _mm_mul_ps(ra, push1));
    vb = _mm_sub_ps(vb, _mm_mul_ps(rb, push1));
    const float t2 = within(-dot3(_mm_sub_ps(va, vb), f.tangent2.v) * f.invTangent2, limit);
    const __m128 push2 = _mm_mul_ps(f.tangent2.v, _mm_set1_ps(t2));
    velocity[row.a].v = _mm_add_ps(va, _mm_mul_ps(ra, push2));
    velocity[row.b].v = _mm_sub_ps(vb, _mm_mul_ps(rb, push2));
  }

  // A share of each deep overlap comes out of the positions, which leaves the speeds alone.
  Lanes* const shift = shift_.data();
  for (int sweep = 0; sweep < kPositionSweeps; ++sweep) {
    for (const Deep& d : deep_) {
      const float left = d.depth * (1 - kPositionShare);  // what the step leaves
      const __m128 sa = shift[d.a].v, sb = shift[d.b].v;
      const float now = d.depth - dot3(_mm_sub_ps(sa, sb), d.normal.v);
      const __m128 move = _mm_mul_ps(d.normal.v, _mm_set1_ps(positive(now - left) * d.invNormal));
      shift[d.a].v = _mm_add_ps(sa, _mm_mul_ps(response[d.a].v, move));
      shift[d.b].v = _mm_sub_ps(sb, _mm_mul_ps(response[d.b].v, move));
    }
  }
  for (std::uint32_t i = 0; i < n; ++i) {
    CrowdBody& body = bodies[i];
    body.shift = vec3(shift_[i].v);
    const Vec3 velocity = vec3(velocity_[i].v);
    body.pushed = body.velocity != velocity || body.shift != Vec3(0);
    body.velocity = velocity;
  }
}

}  // namespace engine::detail
