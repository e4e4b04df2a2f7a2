// Haptic feedback. Every impulse is counted (tests read the count); a back end that can
// vibrate hooks in to do it.
#pragma once

#include <functional>

namespace engine {

class Haptics {
 public:
  static void MediumImpulse();
  static int impulseCount();
  // Called on every impulse; an empty function removes it.
  static void SetHook(std::function<void()> hook);
  // Count back to 0, no hook.
  static void ResetForTests();
};

}  // namespace engine
