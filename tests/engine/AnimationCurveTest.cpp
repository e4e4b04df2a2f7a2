// Curves: Hermite segments through their keys, held values outside, the ease-in-out preset.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/AnimationCurve.h"

namespace lumo::test {
using namespace engine;
namespace {

TEST(AnimationCurveTest, EvaluatesSegmentsAndHoldsOutsideTheKeys) {
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // At a quarter of the way: 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125 = 0.15625, which a
  // straight line (0.25) would miss.
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3t^2 - 2t^3
  EXPECT_FLOAT_EQ(ease.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(ease.Evaluate(2), 1);

  AnimationCurve line = AnimationCurve::Linear(0, 1, 2, 5);
  // The slope is (5 - 1) / 2 = 2, so 1 + 2 * 0.5 = 2.
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2);

  // An overshooting zoom: up to 1.2 at 0.7, settling at 1.
  AnimationCurve zoom({Keyframe(0, 0, 0, 3), Keyframe(0.7f, 1.2f), Keyframe(1, 1)});
  EXPECT_FLOAT_EQ(zoom.Evaluate(0.7f), 1.2f);
  EXPECT_GT(zoom.Evaluate(0.8f), 1.0f);
  EXPECT_FLOAT_EQ(zoom.Evaluate(1), 1);

  // An infinite tangent turns the segment into a step: the left key's value holds until the next
  // key's time.
  AnimationCurve step({Keyframe(0, 0, 0, std::numeric_limits<float>::infinity()), Keyframe(1, 1)});
  EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 0);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
}

TEST(AnimationCurveTest, KeysStayInTimeOrder) {
  AnimationCurve c;
  c.AddKey(1, 10);
  // AddKey returns the index where the key landed after sorting, not the order of adding.
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(0.5f, 7), 1);
  EXPECT_FLOAT_EQ(c.keys()[2].value, 10);
  c.RemoveKey(1);
  // An index past the end is ignored: of three keys, only the first call removes one.
  c.RemoveKey(9);
  EXPECT_EQ(c.length(), 2);
}

}  // namespace
}  // namespace lumo::test
