// Scalar helpers shared by the engine and the game (clamping, interpolation, rounding).
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Stateless scalar functions, mostly thin wrappers over the standard library. The blending
// functions limit their factor through Clamp01, except LerpUnclamped, which extrapolates. Repeat
// wraps a value into a range, and PingPong builds on it to fold the value back and forth.
class Mathf {
 public:
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest normal float, not the rounding step near 1: adding it to 1.0f changes nothing.
  static constexpr float Epsilon = 1.17549435e-38f;

  // NaN fails both comparisons and comes back unchanged.
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
  static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
  static float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target once it is within reach prevents overshoot: from 0 to 10 in steps of 3
    // gives 3, 6, 9, 10. A negative maxDelta moves away from the target.
    return std::fabs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Flattens the slope at both ends: t = 0.25 becomes 0.15625, while 0.5 stays 0.5.
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
  }
  // floor makes negative input wrap upwards: t = -1 with length 3 gives 2. The clamp catches
  // rounding just outside the range; length must not be 0.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  static float PingPong(float t, float length) {
    // One full cycle is twice the length: with length 3, t = 4 is on the way back and gives 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
  // Equal within a relative tolerance, as float rounding allows.
  static bool Approximately(float a, float b) {
    // The tolerance grows with the inputs: near 1000000 it is about 1. The Epsilon term keeps it
    // above zero, without which 0 would not equal 0 under the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  // Zero counts as positive, so the result is never 0.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static float Abs(float v) { return std::fabs(v); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Sin(float v) { return std::sin(v); }
  static float Cos(float v) { return std::cos(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Pow(float v, float p) { return std::pow(v, p); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  // Rounds half to even (2.5 -> 2, 3.5 -> 4), so rounding many halves does not drift upwards.
  static float Round(float v) { return std::nearbyint(v); }
  static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
  // Rounds down for negatives too: -1.5 gives -2, where a plain cast gives -1.
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

}  // namespace engine
