// Builds the challenge's leaderboard screen "challenge": the player's name with a rename
// field, today's and this week's best, the play button, the daily and weekly tabs and the
// board's rows.
#pragma once

class ChallengeScreen;

namespace lumo::pathgrid {

struct SceneParts;

class ChallengeScreenBuilder {
 public:
  static constexpr const char* kRowName = "LeaderboardItem";

  static ChallengeScreen* Build(SceneParts& parts);
  // The run's clock and crowns, over the game screen just below the top bar; hidden outside a
  // run (the game manager shows and hides them).
  static void BuildRunDisplay(SceneParts& parts);
};

}  // namespace lumo::pathgrid
