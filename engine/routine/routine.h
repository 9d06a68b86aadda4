#pragma once
// Routines: C++20 coroutines that wait for frames, seconds, the end of the
// frame, the physics step, a condition or another routine.
//
//   Routine Blink(Component& c) {
//     for (;;) { Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   StartCoroutine(Blink(*this));
//
// A routine belongs to the component that started it and dies with it, and
// when that component's object is deactivated, so captures of `this` are safe.

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

enum class WaitKind : uint8_t {
  None,          // runnable now (only while starting)
  NextFrame,     // resumes in the next frame's routine phase
  Seconds,       // scaled time
  RealSeconds,   // unscaled time
  EndOfFrame,
  FixedStep,     // after the next physics step
  Until,         // predicate true
  While,         // predicate false
  Child,         // another routine finishing
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // `co_await SubRoutine();` runs the child to its first wait, then waits for it to finish.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// A handle to a running routine, for StopCoroutine and for waiting on it.
class Coroutine {
 public:
  Coroutine() = default;
  bool running() const;
  explicit operator bool() const { return running(); }
  struct Awaiter;
  Awaiter operator co_await() const;

 private:
  friend class RoutineScheduler;
  friend class Component;
  explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  std::shared_ptr<RoutineState> state_;
};

// Wait descriptions. Each is awaitable inside a Routine.
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
struct NextFrame : WaitBase {
  void await_suspend(Routine::Handle h) const;
};
struct WaitForSeconds : WaitBase {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Routine::Handle h) const;
};
struct WaitForSecondsRealtime : WaitBase {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Routine::Handle h) const;
};
struct WaitForEndOfFrame : WaitBase {
  void await_suspend(Routine::Handle h) const;
};
struct WaitForFixedUpdate : WaitBase {
  void await_suspend(Routine::Handle h) const;
};
// The condition is first tested in the next frame, then once every frame;
// the routine goes on in the frame the test passes.
//
// GCC 12 destroys a closure written inside a `co_await` expression twice, so
// a condition that owns what it captures (a shared_ptr, a string) must be a
// named local: `auto ready = [req] { return req->done(); }; co_await WaitUntil(ready);`.
// Passing such a closure as a temporary does not compile.
template <class F>
inline constexpr bool kSafeCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

struct WaitUntil {
  template <class F>
  explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {
    static_assert(kSafeCondition<F>, "name a condition that owns its captures before awaiting it (see routine.h)");
  }
  std::function<bool()> predicate;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
struct WaitWhile {
  template <class F>
  explicit WaitWhile(F&& p) : predicate(std::forward<F>(p)) {
    static_assert(kSafeCondition<F>, "name a condition that owns its captures before awaiting it (see routine.h)");
  }
  std::function<bool()> predicate;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct Routine::Awaiter {
  Routine child;
  std::shared_ptr<RoutineState> started;
  bool await_ready();
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct Coroutine::Awaiter {
  std::shared_ptr<RoutineState> target;
  bool await_ready() const;
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
