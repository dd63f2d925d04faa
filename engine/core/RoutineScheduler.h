#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// Runs the world's timed routines in the order they were started.
class RoutineScheduler {
 public:
  using Clock = std::function<double()>;  // game time in seconds
  using FrameCounter = std::function<std::int64_t()>;

  RoutineScheduler(Clock clock, FrameCounter frame);
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Starts a routine; it runs at once up to its first wait. `owner` may be null (an ownerless routine
  // runs until it ends or is stopped).
  RoutineHandle start(Routine routine, SceneObject* owner = nullptr, const Component* component = nullptr);
  void stopStartedBy(const Component* component);
  void stop(std::uint64_t id);
  void stopOwnedBy(const SceneObject* owner);
  void stopAll();
  bool running(std::uint64_t id) const;
  std::size_t count() const;

  // Frame stages.
  void resumeFrameWaits();  // next frame, seconds, until: after Update
  void resumeEndOfFrame();  // after drawing

  // Used by the awaiters.
  enum class Wait { None, NextFrame, Seconds, EndOfFrame, Until, Routine };
  void suspend(std::uint64_t id, Wait kind, double seconds = 0, std::function<bool()> pred = {}, std::uint64_t on = 0);
  void finished(std::uint64_t id);
  std::uint64_t startChild(Routine routine, std::uint64_t parent);
  void failed(std::uint64_t id);

 private:
  struct State {
    std::uint64_t id = 0;
    Routine::Handle handle;
    SceneObject* owner = nullptr;
    std::weak_ptr<const void> ownerLife;
    const Component* component = nullptr;
    std::weak_ptr<const void> componentLife;
    // LifeToken::endedCount() when owner and component were last seen alive; none yet at first.
    std::uint64_t livesSeenAt = ~std::uint64_t{0};
    Wait wait = Wait::None;
    double wakeAt = 0;
    std::function<bool()> predicate;
    std::uint64_t waitingOn = 0;
    std::int64_t waitFrame = 0;
    bool waitedAtEndOfFrame = false;
    bool done = false;
    bool running = false;  // currently executing (on the stack)
    std::vector<std::uint64_t> waiters;
    std::size_t slot = 0;  // index in states_ and slots_
  };
  void resume(State& s);
  void compact();
  State* find(std::uint64_t id) const;
  // The running routine's state when `id` is that routine (its own waits and its end), else looked up.
  State* stateOf(std::uint64_t id) const { return current_ && current_->id == id ? current_ : find(id); }
  void wakeWaiters(State& s);

  void markDone(State& s);
  void setWait(State& s, Wait kind);
  // Drops ended routines from the list once they are at least 1/share of it: after the frame passes
  // from an eighth on, after other starts and stops from half on. The passes skip ended routines, so
  // when they go changes nothing but the cost of the walk.
  void compactSome(std::size_t share = 2);
  // Asks the processor to fetch what resuming states_[i] will read.
  void prefetch(std::size_t i) const;
  static constexpr std::size_t kFetchAhead = 4;

  Clock clock_;
  FrameCounter frame_;
  std::vector<std::unique_ptr<State>> states_;
  // What the frame passes and the stops look at first, for states_[i], side by side: a pass visits only
  // the routines whose wait may be over, a stop only the ones of that object or component. Copies of
  // the state's fields, written together with them.
  struct Slot {
    const SceneObject* owner;
    const Component* component;
    const void* frame = nullptr;  // the coroutine's frame, which a pass fetches ahead of its resume
    double wakeAt = 0;
    std::int64_t waitFrame = 0;
    Wait wait = Wait::None;
    bool done = false;
  };
  std::vector<Slot> slots_;
  std::size_t doneCount_ = 0;        // ended routines still listed
  std::size_t endOfFrameWaits_ = 0;  // listed routines whose wait is EndOfFrame
  std::unordered_map<std::uint64_t, State*> byId_;
  State* current_ = nullptr;  // the routine executing now (innermost)
  std::uint64_t nextId_ = 1;
  bool inEndOfFrame_ = false;
  int passDepth_ = 0;
  std::shared_ptr<RoutineScheduler*> self_;
};

}  // namespace engine
