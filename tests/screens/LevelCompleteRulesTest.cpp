// What the level-complete popup tells the player, as tables: the title by moves, the share
// of players beaten, the rank bar, the game's progress and the two-star advert offer.
#include "screens/LevelCompleteRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumo::test {
namespace {

using pathgrid::LevelCompleteRules;

TEST(LevelCompleteRulesTest, TitleByMoves) {
  struct Case {
    int moves, lines;
    const char* title;
  };
  // Only the difference counts: up to as many moves as lines is perfect, exactly one more is
  // brilliant, and anything above that is just complete. So 6 moves for 5 lines is brilliant and 7
  // is not.
  const Case cases[] = {
      {5, 5, "PERFECT!"},   {3, 5, "PERFECT!"},  // fewer moves than colours (a hint drew some)
      {6, 5, "BRILLIANT!"}, {7, 5, "LEVEL COMPLETE!"}, {40, 5, "LEVEL COMPLETE!"}, {1, 1, "PERFECT!"},
      {2, 1, "BRILLIANT!"}, {3, 1, "LEVEL COMPLETE!"}, {0, 0, "PERFECT!"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(LevelCompleteRules::Title(c.moves, c.lines), c.title) << c.moves << " moves, " << c.lines << " lines";
}

TEST(LevelCompleteRulesTest, PlayersBeatenFigureHasTwoDecimalsInTheHighlightColour) {
  struct Case {
    int stars;
    const char* figure;
  };
  // The figures follow 100 * (1 - exp(-0.0027 * stars)): 100 stars give 1 - exp(-0.27) = 23.66%.
  // The curve never quite reaches 100, and 10000 stars show "100.00" only through rounding.
  const Case cases[] = {{0, "0.00"},    {1, "0.27"},     {10, "2.66"},     {100, "23.66"},
                        {500, "74.08"}, {1000, "93.28"}, {10000, "100.00"}};
  for (const Case& c : cases)
    EXPECT_EQ(LevelCompleteRules::PlayersBeatenText(c.stars, "FFFFFF"),
              std::string("You're better than <color=#FFFFFF>") + c.figure + "%</color> of players!")
        << c.stars << " stars";
  EXPECT_EQ(LevelCompleteRules::RgbHex(1, 1, 1), "FFFFFF");
  EXPECT_EQ(LevelCompleteRules::RgbHex(0.0f, 0.83137256f, 1.0f), "00D4FF");
  // The middle channel also fixes the rounding: 0.5 * 255 = 127.5 goes up to 128, which is 80 in
  // hex.
  EXPECT_EQ(LevelCompleteRules::RgbHex(-0.5f, 0.5f, 2.0f), "0080FF") << "channels clamp to 0..1";
}

TEST(LevelCompleteRulesTest, RankBarCountsStarsWithinTheRank) {
  const std::vector<int> ranks = {5, 10, 20};
  struct Case {
    int rank, stars;
    const char* text;
    float fill, fillBefore;
  };
  // The game manager picks the rank from the stars before this solve, so a player landing on
  // a rank's last star stays in it with a full bar; one more moves on with 1 / N.
  const Case cases[] = {
      {0, 1, "1 / 5", 0.2f, 0.0f},    {0, 5, "5 / 5", 1.0f, 0.8f},    {1, 6, "1 / 10", 0.1f, 0.0f},
      {1, 15, "10 / 10", 1.0f, 0.9f}, {2, 16, "1 / 20", 0.05f, 0.0f}, {2, 35, "20 / 20", 1.0f, 0.95f},
      {2, 40, "25 / 20", 1.0f, 1.0f},  // beyond the last rank the bar stays full
  };
  for (const Case& c : cases) {
    // The stars of the earlier ranks are taken off first: for rank 2 and 16 stars, 16 - (5 + 10) =
    // 1 of 20. FillBefore() is the bar one star earlier, so 35 stars give 20 / 20 now and 19 / 20
    // = 0.95 before.
    const auto p = LevelCompleteRules::Rank(ranks, c.rank, c.stars);
    EXPECT_EQ(p.Text(), c.text) << c.stars;
    EXPECT_FLOAT_EQ(p.Fill(), c.fill) << c.stars;
    EXPECT_FLOAT_EQ(p.FillBefore(), c.fillBefore) << c.stars;
  }
  EXPECT_EQ(LevelCompleteRules::Rank({}, 0, 3).Text(), "0 / 0") << "no ranks configured";
}

TEST(LevelCompleteRulesTest, GameProgressIsStarsOverTheWholeGameUnclamped) {
  struct Case {
    int stars;
    const char* text;
  };
  // The whole game counts as 2150 stars, so 43 / 2150 is 2%, and twice the total reads 200%
  // instead of stopping at 100.
  const Case cases[] = {{0, "0.00%"}, {43, "2.00%"}, {1075, "50.00%"}, {2150, "100.00%"}, {4300, "200.00%"}};
  for (const Case& c : cases) EXPECT_EQ(LevelCompleteRules::GameProgressText(c.stars), c.text);
  EXPECT_FLOAT_EQ(LevelCompleteRules::GameProgress(4300), 2.0f);
}

TEST(LevelCompleteRulesTest, TwoStarAdvertNeedsTwoMinutesFourMissingStarsAndTheSixthLevel) {
  // Close enough to the int32_t limit that the distance to INT32_MIN, about 3.9 billion, does not
  // fit in 32 bits; the last case needs the difference taken in a wider type.
  const int32_t now = 1'800'000'000;
  struct Case {
    int32_t lastShown;
    int have, span, levelIndex;
    bool offered;
    const char* why;
  };
  // All three conditions must hold. The stars missing are span - have, so 6 of 10 leaves just
  // enough with 4, and 25 of 20 leaves a negative number. Level indexes start at 0, which makes 5
  // the sixth level.
  const Case cases[] = {
      {0, 1, 10, 5, true, "never watched"},
      {now - 120, 6, 10, 5, true, "two minutes exactly, four stars missing, sixth level"},
      {now - 119, 6, 10, 5, false, "one second too soon"},
      {now + 119, 6, 10, 5, false, "a stamp from a clock set back counts by its distance"},
      {now + 120, 6, 10, 5, true, "far enough the other way"},
      {now - 500, 7, 10, 5, false, "only three stars missing"},
      {now - 500, 25, 20, 5, false, "beyond the last rank"},
      {now - 500, 1, 10, 4, false, "the fifth level"},
      {INT32_MIN, 1, 10, 9, true, "a stamp as far away as can be"},
  };
  for (const Case& c : cases) {
    LevelCompleteRules::RankProgress rank;
    rank.have = c.have;
    rank.span = c.span;
    EXPECT_EQ(LevelCompleteRules::OffersRewardedStars(now, c.lastShown, rank, c.levelIndex), c.offered) << c.why;
  }
}

TEST(LevelCompleteRulesTest, MilestoneLevels) {
  struct Case {
    int levelIndex, level;
  };
  // The index starts at 0 and the result is the level number, or 0 for no milestone: index 4 gives
  // 5. Multiples of 50 do not go on for ever, as index 149, level 150, gives 0.
  const Case cases[] = {{0, 0},   {3, 0},  {4, 5},  {5, 0},    {19, 20}, {29, 30}, {39, 40},
                        {49, 50}, {50, 0}, {98, 0}, {99, 100}, {100, 0}, {149, 0}};
  for (const Case& c : cases) EXPECT_EQ(LevelCompleteRules::MilestoneLevel(c.levelIndex), c.level) << c.levelIndex;
}

}  // namespace
}  // namespace lumo::test
