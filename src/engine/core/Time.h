// Frame time: scaled and unscaled step and clock, time scale, frame count. Set by the Engine.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Time {
 public:
  // Scaled by timeScale.
  static float deltaTime() { return static_cast<float>(deltaTime_); }
  static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
  static float timeScale() { return timeScale_; }
  // Negative values are taken as 0.
  static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  // Scaled seconds since the engine started.
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  // Frames stepped so far; the first frame is 1.
  static int64_t frameCount() { return frameCount_; }

  // A window that has gone idle sleeps until an event comes; what shows a clock asks here for
  // a frame within `seconds` of real time (its next tick), so that the clock keeps ticking on
  // screen. Requests of one frame combine to the soonest; the window takes them once a frame.
  static void WakeWithin(double seconds);
  static std::optional<double> TakeWakeRequest();

 private:
  friend class Engine;
  static void Reset();
  static void Advance(double dt);

  static inline double deltaTime_ = 0.0;
  static inline double unscaledDeltaTime_ = 0.0;
  static inline double time_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline float timeScale_ = 1.0f;
  static inline int64_t frameCount_ = 0;
  static inline double wakeWithin_ = -1.0;  // negative: nothing asked
};

}  // namespace engine
