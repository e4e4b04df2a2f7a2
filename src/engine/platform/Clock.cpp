// The replaceable UTC clock.
#include "engine/platform/Clock.h"

#include <chrono>
#include <optional>

#include "engine/core/Guarded.h"

namespace engine {
namespace {

struct ClockState {
  std::function<int64_t()> source;
  std::optional<int64_t> fixed;
};

Guarded<ClockState>& State() {
  static auto* state = new Guarded<ClockState>();  // workers may read the clock during exit
  return *state;
}

int64_t SystemSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int64_t Clock::UtcSeconds() {
  // A replaced source runs outside the lock: it may read other clocks or take its time.
  std::function<int64_t()> source;
  std::optional<int64_t> fixed = State().With([&](ClockState& s) {
    source = s.source;
    return s.fixed;
  });
  if (fixed) return *fixed;
  return source ? source() : SystemSeconds();
}

void Clock::SetSource(std::function<int64_t()> source) {
  State().With([&](ClockState& s) {
    s.fixed.reset();
    s.source = std::move(source);
  });
}

void Clock::SetFixed(int64_t seconds) {
  State().With([&](ClockState& s) {
    s.source = nullptr;
    s.fixed = seconds;
  });
}

void Clock::Advance(int64_t seconds) { SetFixed(UtcSeconds() + seconds); }

}  // namespace engine
