// Routine frames, nesting and the wait kinds.
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

// Moves control along a chain of nested coroutines and records what the innermost one waits for.
// Awaiting a routine links the two promises and switches to the child; at its end control returns
// to the parent, which drops the link and rethrows the child's error. A Wait is stamped with its
// deadline or frame and stored in the waiting routine's promise, where the scheduler finds it
// through the child links.
Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle handle) noexcept {
  // A nested routine hands control straight back to the one awaiting it.
  if (auto parent = handle.promise().parent) return parent;
  // An outermost routine has no parent, so control returns to whoever resumed the chain.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) {
  child.promise().parent = parent;
  parent.promise().child = child;
  return child;  // the nested routine starts now
}

void Routine::Awaiter::await_resume() {
  if (!child) return;
  // Without this the scheduler would follow the link to a finished child instead of reading the
  // parent's own wait.
  if (auto parent = child.promise().parent) parent.promise().child = {};
  if (child.promise().error) std::rethrow_exception(child.promise().error);
}

bool Routine::Wait::await_ready() { return kind == Kind::Until && predicate && predicate(); }

void Routine::Wait::await_suspend(Handle handle) {
  switch (kind) {
    case Kind::Seconds:
      until = Time::timeAsDouble() + seconds;
      break;
    case Kind::SecondsRealtime:
      until = Time::unscaledTimeAsDouble() + seconds;
      break;
    case Kind::NextFrame:
      frame = Time::frameCount();
      break;
    default:
      break;
  }
  // The stamps above must be set before this move, since the promise's copy is the one read later.
  handle.promise().wait = std::move(*this);
}

Routine::Wait WaitForSeconds(float seconds) {
  Routine::Wait w;
  w.kind = Routine::Wait::Kind::Seconds;
  w.seconds = seconds;
  return w;
}

Routine::Wait WaitForSecondsRealtime(float seconds) {
  Routine::Wait w;
  w.kind = Routine::Wait::Kind::SecondsRealtime;
  w.seconds = seconds;
  return w;
}

Routine::Wait NextFrame() {
  Routine::Wait w;
  w.kind = Routine::Wait::Kind::NextFrame;
  return w;
}

Routine::Wait WaitForEndOfFrame() {
  Routine::Wait w;
  w.kind = Routine::Wait::Kind::EndOfFrame;
  return w;
}

Routine::Wait WaitUntil(std::function<bool()> predicate) {
  Routine::Wait w;
  w.kind = Routine::Wait::Kind::Until;
  w.predicate = std::move(predicate);
  return w;
}

}  // namespace engine
