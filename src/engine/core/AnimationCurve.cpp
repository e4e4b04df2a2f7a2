// A curve of cubic Hermite segments between keys.
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Reads values off a curve whose keys stay ordered by time. The constructors, and the factories
// through them, sort the keys, and AddKey inserts at the matching place, so Evaluate can find its
// segment by binary search without checking the order.
AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe(t0, v0, 0.0f, 0.0f), Keyframe(t1, v1, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at one time have no slope, so 0 avoids dividing by zero.
  float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

void AnimationCurve::Sort() {
  // Stable, so keys sharing a time keep their given order: the first ends the segment before them,
  // the last starts the one after.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(Keyframe key) {
  auto at =
      std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  return static_cast<int>(keys_.insert(at, key) - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // With time strictly between the first and last key, hi is neither begin nor end, so hi - 1 is
  // valid.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *hi;
  const Keyframe& k0 = *(hi - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  // A step key holds its value until the next key.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float s = (time - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Tangents are per unit of time, hence the factor dt. EaseInOut(0, 0, 1, 1) at 0.25 has h01 =
  // -0.03125 + 0.1875, so it reads 0.15625.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
