#pragma once
// Routines: C++20 coroutines that a component starts and the engine resumes in
// phase 5 of a frame once what they wait for has come.
//
//   Routine ResetTime(float t) {
//     co_await WaitForSeconds{t};      // scaled game time
//     time().timeScale = 1;
//   }
//   StartCoroutine(ResetTime(2));      // runs at once up to its first wait
//
// A routine ends with its component's object: destroying or deactivating the
// object stops it. An error thrown inside ends that routine only (logged).
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Portable.h"

namespace engine {

/// Waits this many seconds of scaled game time (frozen at time scale 0).
struct WaitForSeconds {
  float seconds;
};
/// Waits this many seconds of real time.
struct WaitForSecondsRealtime {
  float seconds;
};
/// Waits until the next frame's phase 5.
struct NextFrame {};
/// Waits until the condition holds (tested once per frame in phase 5).
/// GCC 12 mishandles temporaries inside a co_await expression (destroying
/// them twice, or never), so name the wait first and await the name:
///   WaitUntil ready{[op] { return op->progress() >= 0.9f; }};
///   co_await ready;
/// It is trivially destructible and the routine takes its condition over.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(new std::function<bool()>(std::move(c))) {}
  std::function<bool()>* condition;
};

class Routine {
 public:
  enum class Wait { None, Seconds, Realtime, Frame, Until };

  struct promise_type {
    Wait wait = Wait::None;
    float seconds = 0;
    std::unique_ptr<std::function<bool()>> condition;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    coro::suspend_always await_transform(WaitForSeconds w) {
      wait = Wait::Seconds;
      seconds = w.seconds;
      return {};
    }
    coro::suspend_always await_transform(WaitForSecondsRealtime w) {
      wait = Wait::Realtime;
      seconds = w.seconds;
      return {};
    }
    coro::suspend_always await_transform(NextFrame) {
      wait = Wait::Frame;
      return {};
    }
    coro::suspend_always await_transform(WaitUntil w) {
      wait = Wait::Until;
      condition.reset(w.condition);
      return {};
    }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  /// Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

/// Identifies a started routine, for StopCoroutine.
struct RoutineId {
  unsigned long value = 0;
  bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
