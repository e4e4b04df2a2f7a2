// The frame-by-frame linear move the small widgets share: a value from one end to the other
// over a time, written once per frame as scaled time passes.
#pragma once

#include <functional>

#include "engine/core/Routine.h"

class Tween {
 public:
  // Writes from + (to - from) * min(t / duration, 1) after each frame until t reaches the
  // duration; t advances by the frame's scaled time.
  static engine::Routine Linear(float from, float to, float duration, std::function<void(float)> apply);
};
