// One key of an AnimationCurve: a value at a time with the slopes on either side.
#pragma once

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key; an infinite slope holds the value (a step)

  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v, float in = 0.0f, float out = 0.0f)
      : time(t), value(v), inTangent(in), outTangent(out) {}
};

}  // namespace engine
