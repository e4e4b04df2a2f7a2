// A routine: a C++20 coroutine owned by a behaviour that waits on frames, time or conditions.
//
//   engine::Routine Blink(Light* light) {
//     while (true) { light->Toggle(); co_await engine::WaitForSeconds(0.5f); }
//   }
//   StartRoutine(Blink(light));
//
// A routine runs up to its first wait as soon as it is started. Awaiting another routine runs
// that one to its end first. Frames are owned by the Routine value (nested ones by the frame
// that awaits them), so stopping the outermost one frees the whole chain.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What a suspended routine is waiting for.
  struct Wait {
    enum class Kind { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double seconds = 0.0;             // Seconds / SecondsRealtime: length of the wait
    double until = 0.0;               // filled in when the wait starts
    int64_t frame = 0;                // NextFrame: frame in which it started
    std::function<bool()> predicate;  // Until

    bool await_ready();
    void await_suspend(Handle handle);
    void await_resume() {}
  };

  struct promise_type {
    Wait wait;
    Handle child;   // routine this one awaits, if any
    Handle parent;  // routine awaiting this one, if any
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle handle) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  // Awaiting a routine from another one.
  struct Awaiter {
    Handle child;
    bool await_ready() const { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool done() const { return !handle_ || handle_.done(); }
  Awaiter operator co_await() const& { return Awaiter{handle_}; }
  Awaiter operator co_await() const&& { return Awaiter{handle_}; }

  // For the scheduler: takes the frame out of this value.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Waits `seconds` of scaled time (Time::timeScale applies).
Routine::Wait WaitForSeconds(float seconds);
// Waits `seconds` of unscaled time.
Routine::Wait WaitForSecondsRealtime(float seconds);
// Resumes in the next frame's routine step.
Routine::Wait NextFrame();
// Resumes at the end of the current frame, after rendering.
Routine::Wait WaitForEndOfFrame();
// Resumes in the first routine step where `predicate` holds; goes straight on if it already does.
Routine::Wait WaitUntil(std::function<bool()> predicate);

}  // namespace engine
