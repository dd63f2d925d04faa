/*
 * Keeps started coroutines in a list and resumes each one when its wait is over. start() registers
 * a routine and runs it to its first co_await; the awaiter there calls suspend(), which records
 * the wait, and a frame pass or the end of an awaited routine later calls resume(). Ending or
 * stopping marks the state done and wakes its waiters, while compact() takes it off the list
 * later. states_ and slots_ share their indexes, so they must grow, move and shrink together, and
 * passDepth_ holds compaction back while a caller up the stack still relies on those indexes.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Absorbs rounding in summed times: a wake time of 0.1 + 0.2 is slightly above 0.3, yet counts as
// reached when the clock reads 0.3.
constexpr double kTimeEpsilon = 1e-9;
}

// ---- promise and awaiters -------------------------------------------------------------------------

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  // Returning void leaves the coroutine suspended at its end, so its frame outlives this call;
  // resume() destroys it once control is back there.
  auto& p = h.promise();
  if (p.scheduler) p.scheduler->finished(p.id);
}

// Logging without rethrowing lets the coroutine go on to its final suspend, so waiters wake just
// as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::error("routine stopped by an unknown exception");
  }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  auto& p = parent.promise();
  if (!p.scheduler) return false;
  RoutineScheduler* scheduler = p.scheduler;
  std::uint64_t parentId = p.id;
  // The child runs inside this call and may already have ended on return. Waiting on it then would
  // hang the parent, as its waiters have been woken already.
  childId = scheduler->startChild(std::move(child), parentId);
  if (!scheduler->running(childId)) return false;  // ended without waiting: go on at once
  scheduler->suspend(parentId, RoutineScheduler::Wait::Routine, 0, {}, childId);
  return true;
}

bool RoutineHandle::running() const {
  auto s = scheduler_.lock();
  return s && (*s)->running(id_);
}

void RoutineHandle::stop() {
  if (auto s = scheduler_.lock()) (*s)->stop(id_);
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
  auto s = scheduler.lock();
  return !s || !(*s)->running(id);
}

bool RoutineHandle::Awaiter::await_suspend(Routine::Handle waiter) {
  auto& p = waiter.promise();
  if (!p.scheduler) return false;
  p.scheduler->suspend(p.id, RoutineScheduler::Wait::Routine, 0, {}, id);
  return true;
}

// The frame awaiters use the promise's scheduler unchecked, so they need a routine that went
// through start().
void NextFrameAwaiter::await_suspend(Routine::Handle h) {
  h.promise().scheduler->suspend(h.promise().id, RoutineScheduler::Wait::NextFrame);
}
void SecondsAwaiter::await_suspend(Routine::Handle h) {
  h.promise().scheduler->suspend(h.promise().id, RoutineScheduler::Wait::Seconds, seconds);
}
void EndOfFrameAwaiter::await_suspend(Routine::Handle h) {
  h.promise().scheduler->suspend(h.promise().id, RoutineScheduler::Wait::EndOfFrame);
}
void UntilAwaiter::await_suspend(Routine::Handle h) {
  h.promise().scheduler->suspend(h.promise().id, RoutineScheduler::Wait::Until, 0, predicate);
}

// ---- scheduler -------------------------------------------------------------------------------------

RoutineScheduler::RoutineScheduler(Clock clock, FrameCounter frame)
    : clock_(std::move(clock)), frame_(std::move(frame)), self_(std::make_shared<RoutineScheduler*>(this)) {}

RoutineScheduler::~RoutineScheduler() {
  // Destroying frames can run destructors that hold a RoutineHandle. With self_ gone first, those
  // handles find no scheduler and do nothing.
  self_.reset();
  for (auto& s : states_) {
    s->done = true;
    s->waiters.clear();
  }
  for (auto& s : states_)
    if (s->handle) std::exchange(s->handle, {}).destroy();
}

RoutineScheduler::State* RoutineScheduler::find(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

// An ended routine can still be found until compaction, hence the test of done as well.
bool RoutineScheduler::running(std::uint64_t id) const {
  const State* s = find(id);
  return s && !s->done;
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->done; }));
}

RoutineHandle RoutineScheduler::start(Routine routine, SceneObject* owner, const Component* component) {
  if (!routine.valid()) return {};
  auto state = std::make_unique<State>();
  State& s = *state;
  s.id = nextId_++;
  s.handle = routine.release();
  // The first co_await reads both promise fields and looks the state up by id, so all the
  // registration below has to come before resume().
  s.handle.promise().scheduler = this;
  s.handle.promise().id = s.id;
  s.owner = owner;
  if (owner) s.ownerLife = owner->lifeToken();
  if (component) {
    s.component = component;
    s.componentLife = component->lifeToken();
  }
  // The raw pointer stays good when states_ grows, because each State has its own heap allocation.
  byId_[s.id] = &s;
  s.slot = states_.size();
  states_.push_back(std::move(state));
  slots_.push_back({s.owner, s.component, s.handle.address()});
  RoutineHandle handle(self_, s.id);
  ++passDepth_;
  resume(s);
  --passDepth_;
  if (passDepth_ == 0) compactSome();
  return handle;
}

std::uint64_t RoutineScheduler::startChild(Routine routine, std::uint64_t parent) {
  State* p = find(parent);
  // A parent whose owner has been freed gives its child no owner, since start() would call
  // lifeToken() on the dead object.
  SceneObject* owner = p && !p->ownerLife.expired() ? p->owner : nullptr;
  const Component* component = p && !p->componentLife.expired() ? p->component : nullptr;
  return start(std::move(routine), owner, component).id();
}

void RoutineScheduler::resume(State& s) {
  if (s.done || s.running || !s.handle || s.handle.done()) return;
  // The weak pointers are checked only if some life has ended since the last look; otherwise both
  // targets must still be alive.
  if ((s.owner || s.component) && s.livesSeenAt != LifeToken::endedCount()) {
    if ((s.owner && s.ownerLife.expired()) || (s.component && s.componentLife.expired())) {
      stop(s.id);
      return;
    }
    s.livesSeenAt = LifeToken::endedCount();
  }
  // The old wait is cleared before the body runs, because the body may record its next wait before
  // resume() returns.
  setWait(s, Wait::None);
  s.predicate = nullptr;
  s.running = true;
  State* outer = std::exchange(current_, &s);
  s.handle.resume();
  current_ = outer;
  s.running = false;
  // A routine that ended or was stopped during its own run is destroyed here, when its frame is
  // suspended and no longer executing.
  if (s.done && s.handle) std::exchange(s.handle, {}).destroy();
}

void RoutineScheduler::suspend(std::uint64_t id, Wait kind, double secs, std::function<bool()> pred, std::uint64_t on) {
  State* s = stateOf(id);
  if (!s) return;
  setWait(*s, kind);
  // The frame pass wants a later frame than this one, so seconds(0) asked in frame 10 resumes in
  // frame 11 at the earliest.
  s->waitFrame = frame_();
  s->wakeAt = clock_() + secs;
  slots_[s->slot].waitFrame = s->waitFrame;
  slots_[s->slot].wakeAt = s->wakeAt;
  s->predicate = std::move(pred);
  s->waitedAtEndOfFrame = inEndOfFrame_;
  s->waitingOn = on;
  if (kind == Wait::Routine) {
    if (State* target = find(on); target && !target->done) {
      target->waiters.push_back(id);
    }
  }
}

void RoutineScheduler::wakeWaiters(State& s) {
  // The list is moved out first, so whatever the resumed waiters do to it cannot disturb the loop.
  auto waiters = std::move(s.waiters);
  s.waiters.clear();
  for (std::uint64_t w : waiters) {
    State* ws = find(w);
    // A waiter may have been stopped, or have gone on to another wait, since it joined the list.
    if (ws && !ws->done && ws->wait == Wait::Routine && ws->waitingOn == s.id) {
      ++passDepth_;
      resume(*ws);
      --passDepth_;
    }
  }
}

void RoutineScheduler::markDone(State& s) {
  s.done = true;
  slots_[s.slot].done = true;
  ++doneCount_;
}

// Every change of wait goes through here to keep the slot copy and endOfFrameWaits_ right; a zero
// count lets resumeEndOfFrame() skip its walk.
void RoutineScheduler::setWait(State& s, Wait kind) {
  if (s.wait == Wait::EndOfFrame) --endOfFrameWaits_;
  if (kind == Wait::EndOfFrame) ++endOfFrameWaits_;
  s.wait = kind;
  slots_[s.slot].wait = kind;
}

void RoutineScheduler::finished(std::uint64_t id) {
  State* s = stateOf(id);
  // A routine stopped while running can still reach its end; this keeps it from being counted in
  // doneCount_ twice.
  if (!s || s->done) return;
  markDone(*s);
  wakeWaiters(*s);
}

void RoutineScheduler::failed(std::uint64_t id) { finished(id); }

void RoutineScheduler::stop(std::uint64_t id) {
  State* s = find(id);
  if (!s || s->done) return;
  markDone(*s);
  // A running routine is only marked, since its frame is in use; resume() frees it at its next
  // suspension.
  if (!s->running && s->handle) {
    // The wait goes with the frame; the state itself is cleared out later.
    s->predicate = nullptr;
    std::exchange(s->handle, {}).destroy();
  }
  wakeWaiters(*s);
  if (passDepth_ == 0) compactSome();
}

void RoutineScheduler::stopOwnedBy(const SceneObject* owner) {
  if (!owner) return;
  ++passDepth_;
  // The size is read anew each turn, so routines started by waiters that a stop wakes are covered
  // too.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (slots_[i].owner != owner) continue;
    State& s = *states_[i];
    if (!s.done) stop(s.id);
  }
  --passDepth_;
  if (passDepth_ == 0) compactSome();
}

// Children inherit the component in startChild(), so they are stopped along with the routine that
// awaits them.
void RoutineScheduler::stopStartedBy(const Component* component) {
  if (!component) return;
  ++passDepth_;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (slots_[i].component != component) continue;
    State& s = *states_[i];
    if (!s.done) stop(s.id);
  }
  --passDepth_;
  if (passDepth_ == 0) compactSome();
}

void RoutineScheduler::stopAll() {
  ++passDepth_;
  for (std::size_t i = 0; i < states_.size(); ++i) stop(states_[i]->id);
  --passDepth_;
  if (passDepth_ == 0) compact();
}

void RoutineScheduler::resumeFrameWaits() {
  ++passDepth_;
  const std::int64_t frame = frame_();
  const double now = clock_();
  // The count is fixed up front: routines started during this pass are appended past n and wait
  // for a later one.
  const std::size_t n = states_.size();
  const auto due = [frame, now](const Slot& slot) {
    if (slot.done || slot.waitFrame >= frame) return false;
    if (slot.wait == Wait::Seconds) return now >= slot.wakeAt - kTimeEpsilon;
    return slot.wait == Wait::NextFrame || slot.wait == Wait::Until;
  };
  for (std::size_t i = 0; i < n; ++i) {
    // The routines are spread over the heap and most of a pass waits on memory: a routine that looks due
    // a few places on has its state, its frame and its component fetched while this one runs. Only a
    // hint: what is resumed is decided below, as it stands then.
    if (i + kFetchAhead < n && due(slots_[i + kFetchAhead])) prefetch(i + kFetchAhead);
    // Read before any resume: a routine started by one may grow the list.
    const Slot& slot = slots_[i];
    if (!due(slot)) continue;
    const Wait wait = slot.wait;
    State& s = *states_[i];
    if (s.running) continue;
    // The predicate is tested before resuming, so a routine whose condition still fails keeps its
    // wait untouched.
    if (wait == Wait::Until && !(s.predicate && s.predicate())) continue;
    resume(s);
  }
  --passDepth_;
  if (passDepth_ == 0) compactSome(8);
}

// Takes addresses from the slot and reads nothing from the State itself, since such a read would
// cause the very stall this avoids.
void RoutineScheduler::prefetch(std::size_t i) const {
  const auto* state = reinterpret_cast<const char*>(states_[i].get());
  for (std::size_t line = 0; line < sizeof(State); line += 64) __builtin_prefetch(state + line);
  __builtin_prefetch(slots_[i].frame);
  if (slots_[i].component) __builtin_prefetch(slots_[i].component);
}

void RoutineScheduler::resumeEndOfFrame() {
  if (endOfFrameWaits_ == 0) {
    if (passDepth_ == 0) compactSome(8);
    return;
  }
  ++passDepth_;
  inEndOfFrame_ = true;
  const std::int64_t frame = frame_();
  const std::size_t n = states_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (slots_[i].done || slots_[i].wait != Wait::EndOfFrame) continue;
    State& s = *states_[i];
    if (s.running) continue;
    // A wait asked during Update in frame 10 resumes at that frame's end, but one asked during
    // this pass waits for the end of frame 11. Without the test, a loop on endOfFrame() could run
    // again in the same frame.
    if (s.waitFrame == frame && s.waitedAtEndOfFrame) continue;  // asked again at this frame's end
    resume(s);
  }
  inEndOfFrame_ = false;
  --passDepth_;
  if (passDepth_ == 0) compactSome(8);
}

void RoutineScheduler::compactSome(std::size_t share) {
  // With 40 routines listed, a share of 8 compacts from 5 ended ones (5 * 8 = 40) and a share of 2
  // from 20.
  if (doneCount_ > 0 && doneCount_ * share >= states_.size()) compact();
}

void RoutineScheduler::compact() {
  if (doneCount_ == 0) return;
  // The ended routines leave the list first; their frames are freed after, since freeing one may stop
  // other routines (they are only marked then: the depth keeps this from running again inside).
  ++passDepth_;
  std::vector<std::unique_ptr<State>> ended;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    // An ended routine still on the stack stays until a later pass.
    if (slots_[i].done && !states_[i]->running) {
      ended.push_back(std::move(states_[i]));
      continue;
    }
    // Survivors slide down in order, which keeps the start order: if 1 of 0 to 3 has ended, 2
    // moves to 1 and 3 to 2. The slot index must follow, as suspend() writes through it.
    if (kept != i) {
      states_[kept] = std::move(states_[i]);
      states_[kept]->slot = kept;
      slots_[kept] = slots_[i];
    }
    ++kept;
  }
  states_.resize(kept);
  slots_.resize(kept);
  doneCount_ -= ended.size();
  for (auto& s : ended) {
    byId_.erase(s->id);
    // markDone() leaves the wait as it was, so a routine stopped during an end-of-frame wait is
    // still counted until here.
    if (s->wait == Wait::EndOfFrame) --endOfFrameWaits_;
  }
  for (auto& s : ended)
    if (s->handle) std::exchange(s->handle, {}).destroy();
  --passDepth_;
}

}  // namespace engine
