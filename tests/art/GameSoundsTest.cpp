// The synthesised sounds: right lengths, no clipping, no clicks at the ends, a seamless loop.
#include "art/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

float Seconds(const std::vector<float>& s) { return static_cast<float>(s.size()) / GameSounds::kSampleRate; }
float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(GameSounds, EffectsHaveTheirLengthAndStayInRange) {
  const struct {
    const char* name;
    float minSeconds, maxSeconds;
  } cases[] = {
      {"soft-click", 0.02f, 0.15f},
      {"bright-chime", 0.5f, 3.0f},
      {"applause", 2.0f, 6.0f},
      {"gift-sparkle", 0.4f, 3.0f},
  };
  for (const auto& c : cases) {
    const auto s = GameSounds::Synthesise(c.name);
    EXPECT_GE(Seconds(s), c.minSeconds) << c.name;
    EXPECT_LE(Seconds(s), c.maxSeconds) << c.name;
    EXPECT_GT(Peak(s), 0.1f) << c.name;
    EXPECT_LE(Peak(s), 1.0f) << c.name;
    // Starting or stopping away from zero would click.
    EXPECT_LT(std::fabs(s.front()), 0.01f) << c.name;
    EXPECT_LT(std::fabs(s.back()), 0.01f) << c.name;
    for (float v : s) ASSERT_TRUE(std::isfinite(v)) << c.name;
  }
  EXPECT_TRUE(GameSounds::Synthesise("no-such-sound").empty());
}

TEST(GameSounds, MusicLoopsWithoutAJump) {
  const auto music = GameSounds::Synthesise("calm-music");
  ASSERT_GE(Seconds(music), 8.0f);
  EXPECT_LE(Peak(music), 1.0f);
  // The step from the last sample back to the first is no larger than steps inside the loop.
  float largestStep = 0;
  for (size_t i = 1; i < music.size(); ++i) largestStep = std::max(largestStep, std::fabs(music[i] - music[i - 1]));
  EXPECT_LE(std::fabs(music.front() - music.back()), largestStep);
  // And it is calm: no sudden loud onsets.
  EXPECT_LT(largestStep, 0.1f);
}

TEST(GameSounds, SameSoundEveryStart) {
  EXPECT_EQ(GameSounds::Synthesise("applause"), GameSounds::Synthesise("applause"));
}

}  // namespace
}  // namespace lumo::test
