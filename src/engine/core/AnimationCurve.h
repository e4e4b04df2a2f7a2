// A curve of cubic Hermite segments between keys, evaluated by the UI animations (custom easing).
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Keyframe.h"

namespace engine {

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Smooth start and end: flat tangents at both keys.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // Outside the keys the curve holds the first or last value; an empty curve reads 0.
  float Evaluate(float time) const;

  // Keeps the keys ordered by time; returns the index the key landed at.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  void RemoveKey(int index);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  void Sort();
  std::vector<Keyframe> keys_;
};

}  // namespace engine
