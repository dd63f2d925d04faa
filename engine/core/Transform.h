#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object, relative to its parent.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }

  // Hierarchy. setParent keeps the world pose when worldPositionStays is set.
  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  Transform* find(const std::string& name) const;  // direct child by name, or a "a/b/c" path
  Transform& root();
  bool isChildOf(const Transform& other) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling();

  // Local pose.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
  void setLocalEulerAngles(const Vec3& d) { setLocalRotation(math::fromEuler(d)); }

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return math::toEuler(rotation()); }
  void setEulerAngles(const Vec3& d) { setRotation(math::fromEuler(d)); }
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 transformPoint(const Vec3& p) const;
  Vec3 inverseTransformPoint(const Vec3& p) const;
  Vec3 transformDirection(const Vec3& d) const;

  Vec3 forward() const;
  Vec3 up() const;
  Vec3 right() const;

  void translate(const Vec3& delta, bool worldSpace = false);
  // Euler rotation by degrees, about local axes (default) or world axes.
  void rotate(const Vec3& degrees, bool worldSpace = false);
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void lookAt(const Vec3& target, const Vec3& worldUp = math::up);

  // Bumped by every change of this transform or of one of its ancestors: the physics layer compares it
  // to learn that code moved an object.
  std::uint64_t version() const {
    std::uint64_t v = 0;
    for (const Transform* t = this; t; t = t->parent_) v += t->version_;
    return v;
  }
  // Bumped by every change of any transform (and of any object's layer): a batch of queries in which
  // nothing moved can skip looking at each collider.
  static std::uint64_t changeCount() { return changeCount_; }
  static void noteChange() { ++changeCount_; }

 private:
  friend class SceneObject;
  friend class World;
  void detachFromParent();
  void touch() {
    ++version_;
    ++changeCount_;
    restamp();
  }
  // The world pose is kept once worked out, for as long as neither this transform nor an ancestor has
  // changed since: every change takes a new stamp from one counter, so a kept pose is current while no
  // stamp up the chain is newer than it. The world rotation has stamps of its own, which only turns and
  // new parents take: it outlives moves.
  void restamp() { stamp_ = ++stampCount_; }
  void restampTurn() {
    restamp();
    turnStamp_ = stamp_;
  }
  void refreshKept() const;
  // The kept matrices, brought up to date; valid until this transform or an ancestor changes.
  const Mat4& keptLocalToWorld() const;
  const Mat4& keptWorldToLocal() const;
  // Whether the kept world matrix is exactly the identity (a holder at the origin): its children's world
  // and local positions are then the same.
  bool keptIsIdentity() const;
  enum Kept : std::uint8_t { KeptMatrix = 1, KeptInverse = 2, KeptIdentity = 4 };
  static inline std::uint64_t stampCount_ = 0;
  static inline std::uint64_t changeCount_ = 0;

  SceneObject* owner_;
  // The parent and the version side by side: a pass that checks many transforms for moves reads one line
  // of each.
  Transform* parent_ = nullptr;
  std::uint64_t version_ = 0;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  std::uint64_t stamp_ = 0;
  std::uint64_t turnStamp_ = 0;
  mutable std::uint64_t keptAt_ = 0;
  mutable std::uint64_t rotationKeptAt_ = 0;
  mutable std::uint8_t kept_ = 0;  // Kept bits
  mutable bool rotationKept_ = false;
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Mat4 localToWorld_{1.0f};
  mutable Mat4 worldToLocal_{1.0f};
};

}  // namespace engine
