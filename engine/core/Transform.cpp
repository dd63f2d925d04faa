/*
 * Keeps parent and child links in step and turns local poses into world poses on demand. Setters
 * write the local pose and take a new stamp; getters climb the parent chain, drop a kept matrix or
 * rotation that a newer stamp has outdated, and rebuild it from the parent's. World setters
 * convert into the parent's space and end in the local setters. Code that writes a local field
 * directly must call touch(), or kept poses here and below go stale.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
const Mat4 kIdentity{1.0f};
}  // namespace

// Takes new stamps but leaves version_ and the change count alone; setParent follows it with
// touch() for those.
void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  restampTurn();
}

void Transform::refreshKept() const {
  if (kept_ != 0) {
    for (const Transform* t = this; t; t = t->parent_) {
      // With a matrix kept at stamp 7, a parent that then moves takes stamp 8, and 8 > 7 drops all
      // the bits at once.
      if (t->stamp_ > keptAt_) {
        kept_ = 0;
        break;
      }
    }
  }
  if (kept_ == 0) keptAt_ = stampCount_;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(*this)) return;  // no cycles
  bool wasActive = owner_->activeInHierarchy();
  // The world pose is read while the old parent is still linked; after the detach these calls
  // would give the local pose.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  detachFromParent();
  parent_ = parent;
  restampTurn();
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 becomes 3 locally. An axis on which the
    // parent's scale is 0 takes the world value undivided.
    localScale_ = Vec3{ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    setRotation(wr);
    setPosition(wp);
  }
  touch();
  owner_->onParentChanged(wasActive);
}

// For "a/b" the first round matches "a" and the second searches its children for "b". The first
// sibling of that name wins, and a missing step gives null.
Transform* Transform::find(const std::string& path) const {
  const Transform* at = this;
  std::size_t start = 0;
  while (at && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (auto* c : at->children_) {
      if (c->owner_->name() == name) {
        next = c;
        break;
      }
    }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal: of three siblings two are left, so 2 is the last place.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Transform::setAsFirstSibling() { setSiblingIndex(0); }

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  touch();
}
void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  touch();
  // Copied after touch(), which takes the new stamp; this is what outdates kept rotations here and
  // below.
  turnStamp_ = stamp_;
}
void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  touch();
}

const Mat4& Transform::keptLocalToWorld() const {
  refreshKept();
  if (!(kept_ & KeptMatrix)) {
    const Mat4 local = math::composeTRS(localPosition_, localRotation_, localScale_);
    // Objects are mostly hung under holders that never move: a parent at the origin needs no product.
    // The parent's flag says what comparing its matrix to the identity would.
    const Mat4* above = parent_ ? &parent_->keptLocalToWorld() : nullptr;
    localToWorld_ = above && !(parent_->kept_ & KeptIdentity) ? *above * local : local;
    kept_ |= KeptMatrix;
    if (localToWorld_ == kIdentity) kept_ |= KeptIdentity;
  }
  return localToWorld_;
}

const Mat4& Transform::keptWorldToLocal() const {
  refreshKept();
  if (!(kept_ & KeptInverse)) {
    worldToLocal_ = glm::inverse(keptLocalToWorld());
    kept_ |= KeptInverse;
  }
  return worldToLocal_;
}

Mat4 Transform::localToWorld() const { return keptLocalToWorld(); }
Mat4 Transform::worldToLocal() const { return keptWorldToLocal(); }

bool Transform::keptIsIdentity() const {
  // Called for its effect: it brings the flag up to date before the test.
  keptLocalToWorld();
  return (kept_ & KeptIdentity) != 0;
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  // One look up the chain: the kept matrix and its identity flag come together.
  const Mat4& above = parent_->keptLocalToWorld();
  if (parent_->kept_ & KeptIdentity) return localPosition_;
  return Vec3(above * Vec4(localPosition_, 1.0f));
}

Quat Transform::rotation() const {
  if (rotationKept_) {
    for (const Transform* t = this; t; t = t->parent_) {
      // Only turn stamps count: a rotation kept at 10 survives a move stamped 11, but not a turn
      // stamped 12.
      if (t->turnStamp_ > rotationKeptAt_) {
        rotationKept_ = false;
        break;
      }
    }
  }
  if (!rotationKept_) {
    rotationKeptAt_ = stampCount_;
    worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    rotationKept_ = true;
  }
  return worldRotation_;
}

// Multiplied axis by axis, with the rotations between the levels ignored.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setPosition(const Vec3& p) {
  if (!parent_ || parent_->keptIsIdentity()) {
    setLocalPosition(p);
    return;
  }
  setLocalPosition(Vec3(parent_->keptWorldToLocal() * Vec4(p, 1.0f)));
}

void Transform::setRotation(const Quat& q) { setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

Vec3 Transform::transformPoint(const Vec3& p) const { return Vec3(keptLocalToWorld() * Vec4(p, 1.0f)); }
Vec3 Transform::inverseTransformPoint(const Vec3& p) const { return Vec3(keptWorldToLocal() * Vec4(p, 1.0f)); }
// Rotation only: neither scale nor position affects the result.
Vec3 Transform::transformDirection(const Vec3& d) const { return rotation() * d; }

Vec3 Transform::forward() const { return rotation() * math::forward; }
Vec3 Transform::up() const { return rotation() * math::up; }
Vec3 Transform::right() const { return rotation() * math::right; }

void Transform::translate(const Vec3& delta, bool worldSpace) {
  // A local delta is turned but not scaled, so its length is in world units.
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(const Vec3& degrees, bool worldSpace) {
  Quat r = math::fromEuler(degrees);
  if (worldSpace) {
    setRotation(r * rotation());
  } else {
    // Multiplying on the right turns about the local axes; on the left, as above, about the world
    // axes.
    setLocalRotation(localRotation_ * r);
  }
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat r = math::angleAxis(degrees, axis);
  // Turning 180 degrees about the y axis through (1,0,0), an object at (3,0,0) has offset (2,0,0),
  // which becomes (-2,0,0) and puts it at (-1,0,0).
  setPosition(point + r * (position() - point));
  setRotation(r * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 dir = target - position();
  // A target at this position gives no direction to face, so the rotation stays as it was.
  if (glm::length(dir) < 1e-6f) return;
  setRotation(math::lookRotation(dir, worldUp));
}

}  // namespace engine
