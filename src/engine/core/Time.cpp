// Time: advanced once per frame by the Engine.
#include "engine/core/Time.h"

namespace engine {

// Keeps one process-wide clock in static fields: Advance moves it on, while WakeWithin and
// TakeWakeRequest pass along the soonest wake request, which is cleared once taken.
void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = 0.0;
  timeScale_ = 1.0f;
  frameCount_ = 0;
  wakeWithin_ = -1.0;
}

void Time::Advance(double dt) {
  if (dt < 0.0) dt = 0.0;
  ++frameCount_;
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += dt;
}

void Time::WakeWithin(double seconds) {
  // A negative value would read as no request, so it becomes 0.
  if (seconds < 0.0) seconds = 0.0;
  if (wakeWithin_ < 0.0 || seconds < wakeWithin_) wakeWithin_ = seconds;
}

std::optional<double> Time::TakeWakeRequest() {
  const double asked = wakeWithin_;
  wakeWithin_ = -1.0;
  if (asked < 0.0) return std::nullopt;
  return asked;
}

}  // namespace engine
