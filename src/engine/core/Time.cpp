// Time: advanced once per frame by the Engine.
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = 0.0;
  timeScale_ = 1.0f;
  frameCount_ = 0;
}

void Time::Advance(double dt) {
  if (dt < 0.0) dt = 0.0;
  ++frameCount_;
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += dt;
}

}  // namespace engine
