// Haptics: a counter and an optional back-end hook.
#include "engine/platform/Haptics.h"

#include "engine/core/Guarded.h"

namespace engine {
namespace {

struct HapticsState {
  int count = 0;
  std::function<void()> hook;
};

Guarded<HapticsState>& State() {
  static auto* state = new Guarded<HapticsState>();
  return *state;
}

}  // namespace

void Haptics::MediumImpulse() {
  // The hook runs outside the lock: it may take its time or ask for the count.
  std::function<void()> hook = State().With([](HapticsState& s) {
    ++s.count;
    return s.hook;
  });
  if (hook) hook();
}

int Haptics::impulseCount() {
  return State().With([](HapticsState& s) { return s.count; });
}

void Haptics::SetHook(std::function<void()> hook) {
  State().With([&](HapticsState& s) { s.hook = std::move(hook); });
}

void Haptics::ResetForTests() {
  State().With([](HapticsState& s) { s = HapticsState(); });
}

}  // namespace engine
