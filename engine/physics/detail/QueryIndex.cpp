#include "engine/physics/detail/QueryIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"

namespace engine::detail {

namespace {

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

}  // namespace

void QueryIndex::insert(std::size_t at, Collider& c) {
  insertAt(colliders_, at, &c);
  insertAt(objects_, at, &c.object());
  insertAt(versions_, at, kNever);
  insertAt(layerBit_, at, layers::mask(c.object().layer()));
  insertAt(trigger_, at, std::uint32_t{c.isTrigger()});
  insertAt(round_, at, std::uint32_t{0});
  insertAt(shapes_, at, WorldShape{});
  for (auto* v : {&ax_, &ay_, &az_, &abx_, &aby_, &abz_, &inv_, &radius_}) insertAt(*v, at, 0.0f);
  refresh(at);
}

void QueryIndex::erase(std::size_t at) {
  eraseAt(colliders_, at);
  eraseAt(objects_, at);
  eraseAt(versions_, at);
  eraseAt(layerBit_, at);
  eraseAt(trigger_, at);
  eraseAt(round_, at);
  eraseAt(shapes_, at);
  for (auto* v : {&ax_, &ay_, &az_, &abx_, &aby_, &abz_, &inv_, &radius_}) eraseAt(*v, at);
}

void QueryIndex::invalidate(std::size_t at) {
  trigger_[at] = colliders_[at]->isTrigger();
  refresh(at);
}

void QueryIndex::refresh(std::size_t i) {
  const WorldShape& s = shapes_[i] = colliders_[i]->worldShape();
  versions_[i] = objects_[i]->transform().version();
  bool round = s.kind == ShapeKind::Sphere || s.kind == ShapeKind::Capsule;
  Vec3 a = s.kind == ShapeKind::Capsule ? s.segmentA() : s.center;
  Vec3 ab = s.kind == ShapeKind::Capsule ? s.segmentB() - a : Vec3(0);
  float len2 = glm::dot(ab, ab);
  round_[i] = round;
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
  const std::size_t n = objects_.size();
  SceneObject* const* objects = objects_.data();
  for (std::size_t i = 0; i < n; ++i) {
    layerBit_[i] = layers::mask(objects[i]->layer());
    if (!passes(i, mask, withTriggers)) continue;
    if (objects[i]->transform().version() != versions_[i]) refresh(i);
  }
}

void QueryIndex::sphereHits(const Vec3& c, float r, LayerMask mask, bool withTriggers,
                            std::uint32_t* __restrict hits) const {
  const std::size_t n = colliders_.size();
  const float* __restrict ax = ax_.data();
  const float* __restrict ay = ay_.data();
  const float* __restrict az = az_.data();
  const float* __restrict abx = abx_.data();
  const float* __restrict aby = aby_.data();
  const float* __restrict abz = abz_.data();
  const float* __restrict inv = inv_.data();
  const float* __restrict rad = radius_.data();
  const std::uint32_t* __restrict exact = round_.data();
  const LayerMask* __restrict bits = layerBit_.data();
  const std::uint32_t* __restrict trig = trigger_.data();
  const std::uint32_t anyTrigger = withTriggers ? 1u : 0u;
  for (std::size_t i = 0; i < n; ++i) {
    // Distance from c to the core segment; boxes and cylinders have a point core and their bounding radius.
    float px = c.x - ax[i], py = c.y - ay[i], pz = c.z - az[i];
    float t = (px * abx[i] + py * aby[i] + pz * abz[i]) * inv[i];
    t = t > 0.0f ? t : 0.0f;
    t = t < 1.0f ? t : 1.0f;
    float dx = px - abx[i] * t, dy = py - aby[i] * t, dz = pz - abz[i] * t;
    float rr = r + rad[i];
    std::uint32_t near = (dx * dx + dy * dy + dz * dz) <= rr * rr ? 1u : 0u;
    std::uint32_t ok = ((bits[i] & mask) != 0 ? 1u : 0u) & (anyTrigger | (trig[i] ^ 1u));
    std::uint32_t h = near & ok;
    hits[i] = h + (h & exact[i]);  // 2: a hit; 1: the exact test decides
  }
}

void QueryIndex::overlap(const WorldShape& shape, LayerMask mask, bool withTriggers, std::vector<Collider*>& out) {
  const std::size_t n = colliders_.size();
  if (shape.kind != ShapeKind::Sphere) {
    for (std::size_t i = 0; i < n; ++i) {
      if (!passes(i, mask, withTriggers)) continue;
      const WorldShape& s = shapes_[i];
      if (aabbOverlap(shape, s) && overlaps(shape, s)) out.push_back(colliders_[i]);
    }
    return;
  }
  // A sphere: the distance from its centre to each core segment, over plain arrays and without branches
  // (on a crowded field about half the colliders are hits, in no order a branch could learn).
  hits_.resize(n);
  sphereHits(shape.center, shape.radius, mask, withTriggers, hits_.data());
  found_.resize(n);
  Collider** slot = found_.data();
  Collider* const* colliders = colliders_.data();
  const std::uint32_t* hits = hits_.data();
  std::size_t count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t hit = hits[i];
    if (hit == 1) hit = overlaps(shape, shapes_[i]) ? 2u : 0u;  // a box or cylinder near the sphere
    slot[count] = colliders[i];
    count += hit != 0 ? 1 : 0;
  }
  out.insert(out.end(), slot, slot + count);
}

std::optional<QueryIndex::Hit> QueryIndex::cast(const Vec3& origin, float radius, const Vec3& d, float maxDistance,
                                                LayerMask mask, bool withTriggers) {
  Vec3 invDir{1.0f / d.x, 1.0f / d.y, 1.0f / d.z};
  std::optional<Hit> best;
  const std::size_t n = colliders_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!passes(i, mask, withTriggers)) continue;
    const WorldShape& s = shapes_[i];
    if (!rayHitsAabb(s.aabbMin - Vec3(radius), s.aabbMax + Vec3(radius), origin, invDir, maxDistance)) continue;
    auto h = radius > 0 ? sphereCastShape(s, origin, radius, d, maxDistance) : raycastShape(s, origin, d, maxDistance);
    // Strictly nearer: of two at the same distance the older collider wins.
    if (h && (!best || h->distance < best->cast.distance)) best = Hit{colliders_[i], *h};
  }
  return best;
}

}  // namespace engine::detail
