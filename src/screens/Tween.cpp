// The frame-by-frame linear move the small widgets share.
#include "screens/Tween.h"

#include <algorithm>

#include "engine/core/Time.h"

// Waits a frame, adds its time, then writes, so the last write is the end value and a zero
// duration writes nothing.
engine::Routine Tween::Linear(float from, float to, float duration, std::function<void(float)> apply) {
  float t = 0.0f;
  while (t < duration) {
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
    const float k = duration > 0.0f ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
    apply(from + (to - from) * k);
  }
}
