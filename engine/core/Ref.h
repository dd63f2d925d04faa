#pragma once
// A non-owning reference to a scene object or component that knows when its target is gone.
// Scene objects and components own a life token; a Ref watches it and reads as empty once the
// target has been freed, so a stale reference is detected instead of dangling.
#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

class LifeToken {
 public:
  LifeToken() : token_(std::make_shared<char>(0)) {}
  LifeToken(const LifeToken&) : LifeToken() {}  // a copy is a new life
  LifeToken& operator=(const LifeToken&) { return *this; }
  ~LifeToken() { ended_.fetch_add(1, std::memory_order_relaxed); }
  std::weak_ptr<const void> watch() const { return token_; }

  // How many lives have ended so far. A watcher that has seen its targets alive need not look at them
  // again (a look that touches memory all over the heap) while this count stands still.
  static std::uint64_t endedCount() { return ended_.load(std::memory_order_relaxed); }

 private:
  std::shared_ptr<char> token_;
  static inline std::atomic<std::uint64_t> ended_{0};
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) life_ = target->lifeToken();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  Ref(const Ref<U>& other) : target_(other.get()), life_(other.watch()) {}

  T* get() const {
    // The target's life is looked at (memory somewhere on the heap) only when some life has ended since
    // it was last seen alive.
    const std::uint64_t ended = LifeToken::endedCount();
    if (seenAliveAt_ == ended) return target_;
    if (life_.expired()) return nullptr;
    seenAliveAt_ = ended;
    return target_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() {
    target_ = nullptr;
    life_.reset();
    seenAliveAt_ = kNotSeen;
  }
  std::weak_ptr<const void> watch() const { return life_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  static constexpr std::uint64_t kNotSeen = ~std::uint64_t{0};
  T* target_ = nullptr;
  std::weak_ptr<const void> life_;
  mutable std::uint64_t seenAliveAt_ = kNotSeen;  // LifeToken::endedCount() when last seen alive
};

}  // namespace engine
