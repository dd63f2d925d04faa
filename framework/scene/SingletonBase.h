#pragma once
#include <memory>

namespace CommonMorvel {

// A plain game-wide service: created with its parameterless constructor on first use of Instance() and
// kept for the whole run.
template <class T>
class SingletonBase {
 public:
  static T& Instance() {
    if (!slot()) Create(false);
    return *slot();
  }
  static void SetInstance(std::unique_ptr<T> instance) { slot() = std::move(instance); }
  // With false always makes a new T (replacing any old one); with true only when there is none.
  static T& Create(bool isCheckNull) {
    if (!isCheckNull || !slot()) slot() = std::make_unique<T>();
    return *slot();
  }
  static bool HasInstance() { return static_cast<bool>(slot()); }
  // Tests start each case from a fresh service.
  static void ResetInstance() { slot().reset(); }

 protected:
  SingletonBase() = default;

 private:
  static std::unique_ptr<T>& slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

}  // namespace CommonMorvel
