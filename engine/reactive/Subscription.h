#pragma once
#include <memory>

namespace engine::reactive {

// A handle to one subscription. Dropping the handle keeps the subscription (it lives as long as its
// owner); dispose() ends it early. Disposing after the observable is gone is a no-op.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<bool> cancelled) : cancelled_(std::move(cancelled)) {}
  void dispose();
  // True while the observable still holds the subscription and it has not been cancelled.
  bool active() const;

 private:
  std::weak_ptr<bool> cancelled_;
};

}  // namespace engine::reactive
