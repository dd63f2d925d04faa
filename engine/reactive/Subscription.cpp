/*
 * Ends or checks a subscription through a weak link to its shared cancel flag.
 */
#include "engine/reactive/Subscription.h"

namespace engine::reactive {

void Subscription::dispose() {
  if (auto c = cancelled_.lock()) *c = true;
}

bool Subscription::active() const {
  auto c = cancelled_.lock();
  return c && !*c;
}

}  // namespace engine::reactive
