// The replaceable clock and the engine's random generator.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Random.h"
#include "engine/testing/TempFolder.h"

namespace lumo::test {
using namespace engine;
namespace {

// Checks that time and random numbers can be controlled from a test. Both sit behind static calls,
// so a clock source, seed or override set by one test is shared state; the fixture therefore
// resets the platform services around each test. The tests then set a source, seed or override and
// compare what the next calls return.
class ClockRandomTest : public ::testing::Test {
 protected:
  void SetUp() override { PlatformServices::Reset(dir_.path()); }
  void TearDown() override { PlatformServices::Reset(dir_.path()); }
  engine::testing::TempFolder dir_;
};

TEST_F(ClockRandomTest, ClockIsFixedInTestsAndReplaceable) {
  EXPECT_EQ(Clock::UtcSeconds(), PlatformServices::kTestClockSeconds);
  Clock::Advance(90);
  EXPECT_EQ(Clock::UtcSeconds(), PlatformServices::kTestClockSeconds + 90);
  int64_t t = 5;
  Clock::SetSource([&t] { return t; });
  EXPECT_EQ(Clock::UtcSeconds(), 5);
  t = 6;
  EXPECT_EQ(Clock::UtcSeconds(), 6);
  // Advance pins the clock at its present reading plus the offset: 6 - 10 gives -4, and the later
  // t = 100 no longer shows.
  Clock::Advance(-10);
  t = 100;
  EXPECT_EQ(Clock::UtcSeconds(), -4);
  Clock::UseSystemClock();
  int64_t system =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_LE(std::abs(Clock::UtcSeconds() - system), 1);
}

TEST_F(ClockRandomTest, IntegerRangeIsHalfOpenAndCoversEveryValue) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::Range(4, 4), 4);
  // An empty or reversed range yields its lower bound instead of failing.
  EXPECT_EQ(Random::Range(4, 1), 4);
  // The width of this range, 2^32 - 1, does not fit in an int, so computing it in int would
  // overflow.
  int wide = Random::Range(INT_MIN, INT_MAX);
  EXPECT_LT(wide, INT_MAX);
}

TEST_F(ClockRandomTest, FloatRangeStaysInsideItsEnds) {
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Range(1.5f, 2.5f);
    ASSERT_GE(v, 1.5f);
    // Unlike the integer form, the upper end is allowed here.
    ASSERT_LE(v, 2.5f);
  }
}

TEST_F(ClockRandomTest, SameSeedSameSequence) {
  auto draw = [] {
    std::vector<int> values;
    for (int i = 0; i < 20; ++i) values.push_back(Random::Range(0, 1000));
    return values;
  };
  Random::Seed(99);
  std::vector<int> first = draw();
  Random::Seed(99);
  EXPECT_EQ(draw(), first);
  Random::Seed(100);
  EXPECT_NE(draw(), first);
}

TEST_F(ClockRandomTest, OverrideIsKeptInsideTheRange) {
  Random::SetOverride([](int, int maxExclusive) { return maxExclusive + 10; }, [](float min, float) { return min; });
  // The override returns 3 + 10 = 13, which is pulled back to 2, the largest value in the
  // half-open range.
  EXPECT_EQ(Random::Range(0, 3), 2);
  EXPECT_EQ(Random::Range(2.0f, 3.0f), 2.0f);
  Random::ClearOverride();
  EXPECT_LT(Random::Range(0, 3), 3);
}

}  // namespace
}  // namespace lumo::test
