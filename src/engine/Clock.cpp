// The replaceable UTC clock.
#include "engine/Clock.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace engine {
namespace {

// Gives UTC seconds from a fixed value if set, else from an installed source, else from the system
// clock. One mutex guards both replacements, and setting either clears the other.
struct ClockState {
  std::mutex mutex;
  std::function<int64_t()> source;
  std::optional<int64_t> fixed;
};

ClockState& State() {
  static ClockState* state = new ClockState();  // workers may read the clock during exit
  return *state;
}

int64_t SystemSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int64_t Clock::UtcSeconds() {
  ClockState& s = State();
  std::function<int64_t()> source;
  {
    std::lock_guard lock(s.mutex);
    if (s.fixed) return *s.fixed;
    source = s.source;
  }
  // Called after the lock is released, so a source may use Clock itself without deadlocking.
  return source ? source() : SystemSeconds();
}

void Clock::SetSource(std::function<int64_t()> source) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed.reset();
  s.source = std::move(source);
}

void Clock::SetFixed(int64_t seconds) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.source = nullptr;
  s.fixed = seconds;
}

void Clock::Advance(int64_t seconds) {
  int64_t now = UtcSeconds();
  // Leaves the clock fixed even if it was running: at 100, Advance(5) pins it to 105 and drops the
  // source.
  SetFixed(now + seconds);
}

}  // namespace engine
