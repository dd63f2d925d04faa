#include "engine/physics/detail/Crowd.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/WorldShape.h"

namespace engine::detail {

namespace {

constexpr float kBounceThreshold = 0.2f;  // closing speeds below this never bounce

}  // namespace

CrowdContact capsuleContact(const Vec3& a0, const Vec3& a1, float ra, const Vec3& b0, const Vec3& b1, float rb) {
  Vec3 pa, pb;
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
    pa = Vec3(a0.x, ya, a0.z);
    pb = Vec3(b0.x, yb, b0.z);
  } else {
    float s = 0, t = 0;
    closestSegmentParameters(a0, a1, b0, b1, s, t);
    pa = a0 + (a1 - a0) * s;
    pb = b0 + (b1 - b0) * t;
  }
  const Vec3 d = pa - pb;
  const float dist = glm::length(d);
  Vec3 n;
  if (dist > 1e-6f) {
    n = d / dist;
  } else {
    // The segments meet: push apart across both axes, or along x when that is all there is.
    Vec3 across = glm::cross(a1 - a0, b1 - b0);
    if (glm::dot(across, across) < 1e-12f) across = glm::cross(a1 - a0, Vec3(0, 0, 1));
    if (glm::dot(across, across) < 1e-12f) across = Vec3(1, 0, 0);
    n = glm::normalize(across);
  }
  CrowdContact c;
  c.normal = n;
  c.pointOnA = pa - n * ra;
  c.pointOnB = pb + n * rb;
  c.separation = dist - ra - rb;
  return c;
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
  auto scan = [&](std::uint32_t k, std::uint32_t from, std::uint32_t to) {
    const Reach& p = filedReach_[k];
    for (std::uint32_t m = from; m < to; ++m) {
      const Reach& q = filedReach_[m];
      const float dx = p.x - q.x, dz = p.z - q.z, reach = p.reach + q.reach + kListMargin;
      if ((dx * dx + dz * dz < reach * reach) & (q.low - kListMargin <= p.high) & (q.high + kListMargin >= p.low))
        list_.push_back({std::min(filed_[k], filed_[m]), std::max(filed_[k], filed_[m])});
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
  ++listBuilds_;
}

void CrowdSolver::solve(std::vector<CrowdBody>& bodies, std::vector<CrowdContact>& touching) {
  touching.clear();
  rows_.clear();
  const auto n = static_cast<std::uint32_t>(bodies.size());
  // Each body's reach across x and z: a circle about a standing body's axis, or about the box of one that
  // leans; and its height.
  reachNow_.resize(n);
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
  }
  // The pairs that may meet are listed with a margin, and listed again only once some body has moved
  // half of it.
  if (listStale(bodies)) buildList(bodies);
  for (const auto& [i, j] : list_) {
    const Reach& p = reachNow_[i];
    const Reach& q = reachNow_[j];
    const float dx = p.x - q.x, dz = p.z - q.z, reach = p.reach + q.reach;
    if (!((dx * dx + dz * dz < reach * reach) & (q.low <= p.high) & (q.high >= p.low))) continue;
    const CrowdBody& x = bodies[i];
    const CrowdBody& y = bodies[j];
    if (!(x.touches & y.layerBit) || !(y.touches & x.layerBit)) continue;
    CrowdContact c = capsuleContact(x.a, x.b, x.radius, y.a, y.b, y.radius);
    const float threshold = std::min(x.threshold, y.threshold);
    if (c.separation >= threshold && (c.separation >= threshold + kKeepGap || !touchedBefore || !touchedBefore(i, j)))
      continue;
    c.a = i;
    c.b = j;
    touching.push_back(c);
  }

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
  shift_.assign(n, Vec3(0));
  for (std::uint32_t i = 0; i < n; ++i) {
    velocity_[i] = bodies[i].velocity;
    response_[i] = bodies[i].linearFactor * bodies[i].invMass;
  }
  auto inverse = [](float w) { return w > 0 ? 1.0f / w : 0.0f; };
  for (const CrowdContact& c : touching) {
    const CrowdBody& x = bodies[c.a];
    const CrowdBody& y = bodies[c.b];
    if (!x.awake || !y.awake) continue;
    const Vec3 rx = response_[c.a], ry = response_[c.b];
    auto mass = [&](const Vec3& dir) { return inverse(glm::dot((rx + ry) * dir, dir)); };
    const float invNormal = mass(c.normal);
    if (invNormal == 0) continue;
    const Vec3 rel = velocity_[c.a] - velocity_[c.b];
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
    rows_.push_back({c.a, c.b, c.normal, t1, t2, invNormal, mass(t1), mass(t2), wanted,
                     std::min(x.friction * y.friction, 10.0f), depth});
  }

  // Neighbouring rows share bodies; taken four apart, each row rarely waits on the one before it.
  {
    const std::size_t count = rows_.size(), quarter = (count + 3) / 4;
    interleaved_.clear();
    for (std::size_t i = 0; i < quarter; ++i)
      for (std::size_t q = i; q < count; q += quarter) interleaved_.push_back(rows_[q]);
    rows_.swap(interleaved_);
  }
  for (int sweep = 0; sweep < kVelocitySweeps; ++sweep) {
    for (Row& row : rows_) {
      Vec3& va = velocity_[row.a];
      Vec3& vb = velocity_[row.b];
      const float speed = glm::dot(va - vb, row.normal);
      const float total = std::max(0.0f, row.normalImpulse + (row.wanted - speed) * row.invNormal);
      const float impulse = total - row.normalImpulse;
      row.normalImpulse = total;
      va += response_[row.a] * row.normal * impulse;
      vb -= response_[row.b] * row.normal * impulse;
    }
  }
  // Friction once, within what the pushes allow.
  for (Row& row : rows_) {
    const float limit = row.friction * row.normalImpulse;
    if (limit <= 0) continue;
    Vec3& va = velocity_[row.a];
    Vec3& vb = velocity_[row.b];
    const Vec3 ra = response_[row.a], rb = response_[row.b];
    const float t1 = std::clamp(-glm::dot(va - vb, row.tangent1) * row.invTangent1, -limit, limit);
    va += ra * row.tangent1 * t1;
    vb -= rb * row.tangent1 * t1;
    const float t2 = std::clamp(-glm::dot(va - vb, row.tangent2) * row.invTangent2, -limit, limit);
    va += ra * row.tangent2 * t2;
    vb -= rb * row.tangent2 * t2;
  }

  // A share of each deep overlap comes out of the positions, which leaves the speeds alone.
  for (int sweep = 0; sweep < kPositionSweeps; ++sweep) {
    for (const Row& row : rows_) {
      if (row.depth <= 0) continue;
      const float left = row.depth * (1 - kPositionShare);  // what the step leaves
      const float now = row.depth - glm::dot(shift_[row.a] - shift_[row.b], row.normal);
      if (now <= left) continue;
      const float move = (now - left) * row.invNormal;
      shift_[row.a] += response_[row.a] * row.normal * move;
      shift_[row.b] -= response_[row.b] * row.normal * move;
    }
  }
  for (std::uint32_t i = 0; i < n; ++i) {
    CrowdBody& body = bodies[i];
    body.shift = shift_[i];
    body.pushed = body.velocity != velocity_[i] || body.shift != Vec3(0);
    body.velocity = velocity_[i];
  }
}

}  // namespace engine::detail
