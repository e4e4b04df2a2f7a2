// Frame pacing of a window: busy at the display rate, idle until an event or a due timer.
#include "engine/core/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::StepFor(double elapsed) const { return std::clamp(elapsed, 0.0, kLongestBusyStep + granted_); }

FramePacer::Wait FramePacer::After(const Frame& frame, double elapsed, double spent) {
  // A change that came, without input, out of an idle sleep is a timer's (a clock's tick):
  // one frame at the display rate shows whether it started an animation, else sleep on.
  const bool tick = frame.drew && !frame.input && granted_ > 0.0;
  if (tick)
    unchanged_ = kIdleAfterFrames - 1;
  else
    unchanged_ = frame.drew || frame.input ? 0 : unchanged_ + 1;
  const bool dueNow = frame.dueIn && *frame.dueIn <= kFrameSeconds;
  if (unchanged_ < kIdleAfterFrames || dueNow) {
    if (!tick) idleSeconds_ = 0.0;
    granted_ = 0.0;
    return {std::max(0.0, kFrameSeconds - spent), false};
  }
  idleSeconds_ += elapsed;
  double wait = idleSeconds_ >= kLongIdleAfter ? kLongIdleWait : kShortIdleWait;
  if (frame.dueIn) wait = std::min(wait, *frame.dueIn);
  granted_ = wait;
  return {wait, true};
}

}  // namespace engine
