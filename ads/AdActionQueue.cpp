#include "ads/AdActionQueue.h"

#include <algorithm>

namespace SDKManagerBrellix {

bool AdActionQueue::RunOne() {
  if (actions.empty()) return false;
  // Taken off first: the action may push or clear.
  auto action = std::move(actions.front().action);
  actions.pop_front();
  if (action) action();
  return true;
}

void AdActionQueue::ClearPlayEvents() {
  std::erase_if(actions, [](const Entry& e) { return e.kind == Kind::Play; });
}

}  // namespace SDKManagerBrellix
