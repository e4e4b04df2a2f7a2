// How a window paces its frames: the display rate while anything on screen changes, input
// comes or a timer is about to fall due, and once the screen is still a sleep until the next
// event, the next timer or clock tick, or a short poll for waits on conditions.
#pragma once

#include <optional>

namespace engine {

class FramePacer {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // A slow frame while busy moves time on at most this far, so one hitch does not make
  // animations jump; after an idle sleep the whole sleep is stepped, so clocks stay right.
  static constexpr double kLongestBusyStep = 0.1;
  // Unchanged frames before the window counts as idle (an animation may be about to start).
  static constexpr int kIdleAfterFrames = 3;
  // Idle polls: often at first, then rarely once the screen has stayed still a while.
  static constexpr double kShortIdleWait = 0.1;
  static constexpr double kLongIdleWait = 0.5;
  static constexpr double kLongIdleAfter = 0.5;

  // What a frame left behind.
  struct Frame {
    bool drew = false;            // its pixels differed from the frame before
    bool input = false;           // an event came from the platform or a script
    std::optional<double> dueIn;  // real seconds to the soonest timer or clock tick
  };
  struct Wait {
    double seconds = 0.0;
    bool untilEvent = false;  // idle: an event ends the wait early
  };

  // The engine step for `elapsed` real seconds since the frame before.
  double StepFor(double elapsed) const;
  // The wait after a frame that came `elapsed` seconds after the one before and took `spent`.
  Wait After(const Frame& frame, double elapsed, double spent);
  bool idle() const { return granted_ > 0.0; }

 private:
  int unchanged_ = 0;
  double idleSeconds_ = 0.0;
  double granted_ = 0.0;  // the idle sleep granted after the last frame; 0 while busy
};

}  // namespace engine
