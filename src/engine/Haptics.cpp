// Haptics: a counter and an optional back-end hook.
#include "engine/Haptics.h"

#include <mutex>

namespace engine {
namespace {

// Counts impulses and passes each one to an optional hook; count and hook share one mutex.
struct HapticsState {
  std::mutex mutex;
  int count = 0;
  std::function<void()> hook;
};

HapticsState& State() {
  // Never deleted, so a call during static destruction still finds a live mutex.
  static HapticsState* state = new HapticsState();
  return *state;
}

}  // namespace

void Haptics::MediumImpulse() {
  HapticsState& s = State();
  std::function<void()> hook;
  {
    std::lock_guard lock(s.mutex);
    ++s.count;
    hook = s.hook;
  }
  // Runs on a copy outside the lock, so the hook may call Haptics again.
  if (hook) hook();
}

int Haptics::impulseCount() {
  HapticsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.count;
}

void Haptics::SetHook(std::function<void()> hook) {
  HapticsState& s = State();
  std::lock_guard lock(s.mutex);
  s.hook = std::move(hook);
}

void Haptics::ResetForTests() {
  HapticsState& s = State();
  std::lock_guard lock(s.mutex);
  s.count = 0;
  s.hook = nullptr;
}

}  // namespace engine
