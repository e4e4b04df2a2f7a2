// What the level-complete popup says about a solve.
#include "screens/LevelCompleteRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lumo::pathgrid {

// For 4 lines, up to 4 moves is "PERFECT!", 5 is "BRILLIANT!" and 6 or more is "LEVEL COMPLETE!".
const char* LevelCompleteRules::Title(int moves, int lines) {
  if (moves <= lines) return "PERFECT!";
  if (moves == lines + 1) return "BRILLIANT!";
  return "LEVEL COMPLETE!";
}

// The curve rises fast at first and then flattens towards 100: 0 stars give 0, 100 stars about
// 23.66 and 1000 stars about 93.28.
float LevelCompleteRules::PlayersBeaten(int starAmount) {
  // Single precision throughout, so the two decimals match the figures players have seen.
  return (1.0f - std::exp(-0.0027f * static_cast<float>(starAmount))) * 100.0f;
}

std::string LevelCompleteRules::PlayersBeatenText(int starAmount, const std::string& rgbHex) {
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.2f", static_cast<double>(PlayersBeaten(starAmount)));
  return "You're better than <color=#" + rgbHex + ">" + figure + "%</color> of players!";
}

std::string LevelCompleteRules::RgbHex(float r, float g, float b) {
  // Clamping first keeps each channel within two hex digits, so the text fits the buffer with its
  // terminator. A channel of 0.5 becomes 127.5, rounds to 128 and prints as 80.
  auto byte = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", byte(r), byte(g), byte(b));
  return hex;
}

float LevelCompleteRules::RankProgress::Fill() const {
  // A span of 0 counts as full, which also avoids dividing by zero. The cap at 1 holds the bar
  // when `have` passes the span.
  return span > 0 ? std::min(static_cast<float>(have) / static_cast<float>(span), 1.0f) : 1.0f;
}

float LevelCompleteRules::RankProgress::FillBefore() const {
  // Takes off one star: 3 of 20 gives 0.10 here and 0.15 in Fill, and the popup animates between
  // the two.
  return span > 0 ? std::min(static_cast<float>(have - 1) / static_cast<float>(span), 1.0f) : 1.0f;
}

std::string LevelCompleteRules::RankProgress::Text() const {
  return std::to_string(have) + " / " + std::to_string(span);
}

// Subtracts the stars used up by earlier ranks. With spans 10, 20, 30, rank 1 and 13 stars,
// `before` is 10, so the result is 3 of 20. An empty list gives 0 of 0.
LevelCompleteRules::RankProgress LevelCompleteRules::Rank(const std::vector<int>& rankStars, int rank, int starAmount) {
  RankProgress p;
  if (rankStars.empty()) return p;
  rank = std::clamp(rank, 0, static_cast<int>(rankStars.size()) - 1);
  int before = 0;
  for (int i = 0; i < rank; ++i) before += rankStars[static_cast<size_t>(i)];
  p.span = rankStars[static_cast<size_t>(rank)];
  p.have = starAmount - before;
  return p;
}

float LevelCompleteRules::GameProgress(int starAmount) {
  return static_cast<float>(starAmount) / static_cast<float>(kStarsForWholeGame);
}

std::string LevelCompleteRules::GameProgressText(int starAmount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(GameProgress(starAmount) * 100.0f));
  return text;
}

bool LevelCompleteRules::OffersRewardedStars(int32_t now, int32_t lastRewardedAdShown, const RankProgress& rank,
                                             int levelIndex) {
  // In 64 bits: a stamp far in the past or future must not wrap the difference.
  const int64_t since = std::llabs(static_cast<int64_t>(now) - static_cast<int64_t>(lastRewardedAdShown));
  // The three conditions must hold together. With a span of 20, having 16 leaves 4 missing and
  // qualifies, while 17 does not. A stamp ahead of the clock counts by its distance, so setting
  // the clock far back does not hold up the offer.
  return since >= kRewardedStarsCooldown && rank.span - rank.have >= kRewardedStarsMinMissing &&
         levelIndex >= kRewardedStarsFromLevel;
}

// Takes the index counted from 0 and returns the number counted from 1, so index 19 gives 20.
int LevelCompleteRules::MilestoneLevel(int levelIndex) {
  switch (levelIndex) {
    case 4:
    case 19:
    case 29:
    case 39:
    case 49:
    case 99:
      return levelIndex + 1;
    default:
      return 0;
  }
}

}  // namespace lumo::pathgrid
