// What the level-complete popup says about a solve: its title, the share of players beaten,
// the rank bar, the whole game's progress and whether the two-star advert is offered. Plain
// rules, no engine types.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumo::pathgrid {

class LevelCompleteRules {
 public:
  static constexpr int kStarsForWholeGame = 2150;
  static constexpr int kRewardedStarsCooldown = 120;  // seconds since the last rewarded advert
  static constexpr int kRewardedStarsMinMissing = 4;  // stars still missing in the rank
  static constexpr int kRewardedStarsFromLevel = 5;   // level index within the pack

  // "PERFECT!" within one move per line, "BRILLIANT!" with one move more, else "LEVEL COMPLETE!".
  static const char* Title(int moves, int lines);

  // The share of players beaten, in percent, from the player's stars (this solve included).
  static float PlayersBeaten(int starAmount);
  // The message with the figure highlighted in `rgbHex` (six upper-case hex digits).
  static std::string PlayersBeatenText(int starAmount, const std::string& rgbHex);
  // Six upper-case hex digits of a colour's red, green and blue (each 0..1).
  static std::string RgbHex(float r, float g, float b);

  struct RankProgress {
    int have = 0;  // stars within the rank (may pass `span` beyond the last rank)
    int span = 0;  // stars the rank spans
    float Fill() const;
    float FillBefore() const;  // the fill before this solve's star
    std::string Text() const;  // "3 / 20"
  };
  // The progress within rank `rank` of ranks spanning `rankStars` each.
  static RankProgress Rank(const std::vector<int>& rankStars, int rank, int starAmount);

  // Stars over the whole game's total, unclamped.
  static float GameProgress(int starAmount);
  static std::string GameProgressText(int starAmount);  // "2.00%"

  static bool OffersRewardedStars(int32_t now, int32_t lastRewardedAdShown, const RankProgress& rank, int levelIndex);

  // The level number whose first star is a milestone worth telling analytics, or 0.
  static int MilestoneLevel(int levelIndex);
};

}  // namespace lumo::pathgrid
