#pragma once
#include <cstddef>
#include <deque>
#include <functional>

namespace SDKManagerBrellix {

// The SDK's events waiting for their manager: each becomes an action that the manager's pump runs on the
// main loop, one a frame, in arrival order.
class AdActionQueue {
 public:
  // A load outcome must never be dropped: the load cycle waits for it.
  enum class Kind { Load, Play };

  void Push(Kind kind, std::function<void()> action) { actions.push_back({kind, std::move(action)}); }
  // Runs the oldest action, if any; true when one ran.
  bool RunOne();
  void Clear() { actions.clear(); }
  // Drops what is left of earlier plays, keeping the load outcomes.
  void ClearPlayEvents();
  std::size_t Size() const { return actions.size(); }

 private:
  struct Entry {
    Kind kind;
    std::function<void()> action;
  };
  std::deque<Entry> actions;
};

}  // namespace SDKManagerBrellix
