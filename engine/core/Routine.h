#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine corBlink(Renderer& r) {
//     while (true) {
//       co_await seconds(0.5);     // game time; resumes on the first frame at or after the moment
//       co_await nextFrame();
//       co_await until([&] { return r.visible(); });
//       co_await corOther();       // starts another routine and waits for it to end
//     }
//   }
//
// A routine is started through a component (owned by its object) or on the scheduler directly.
// It runs at once up to its first wait. Stopping one that has ended is a no-op.
//
// Compiler note (GCC 12): a lambda that captures by value something with a destructor, written directly
// inside a co_await expression (`co_await until([op] {...})`), has that capture destroyed twice. Capture
// by reference (the coroutine's locals live in its frame) or name the awaiter first
// (`auto wait = until([op] {...}); co_await wait;`).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class RoutineScheduler;
class SceneObject;

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { destroy(); }
  bool valid() const { return static_cast<bool>(h_); }
  Handle release() { return std::exchange(h_, {}); }

  // co_await on a routine: start it on the awaiting routine's owner and wait for it to end.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  explicit Routine(Handle h) : h_(h) {}
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

struct Routine::ChildAwaiter {
  Routine child;
  std::uint64_t childId = 0;
  bool await_ready() const noexcept { return !child.valid(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Refers to a started routine; copyable and cheap.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(std::weak_ptr<RoutineScheduler*> scheduler, std::uint64_t id) : scheduler_(std::move(scheduler)), id_(id) {}
  bool running() const;
  void stop();
  std::uint64_t id() const { return id_; }
  explicit operator bool() const { return running(); }

  struct Awaiter {
    std::uint64_t id;
    bool await_ready() const noexcept;
    bool await_suspend(Routine::Handle waiter);
    void await_resume() const noexcept {}
    std::weak_ptr<RoutineScheduler*> scheduler;
  };
  Awaiter operator co_await() const { return Awaiter{id_, scheduler_}; }

 private:
  std::weak_ptr<RoutineScheduler*> scheduler_;
  std::uint64_t id_ = 0;
};

// The waits a routine can co_await.
struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
struct SecondsAwaiter {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
struct EndOfFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
struct UntilAwaiter {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline NextFrameAwaiter nextFrame() { return {}; }
inline SecondsAwaiter seconds(double s) { return {s}; }
inline EndOfFrameAwaiter endOfFrame() { return {}; }
inline UntilAwaiter until(std::function<bool()> predicate) { return {std::move(predicate)}; }
// Waits while the predicate holds.
inline UntilAwaiter whileTrue(std::function<bool()> predicate) {
  return {[p = std::move(predicate)] { return !p(); }};
}

}  // namespace engine
