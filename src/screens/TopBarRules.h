// What the top bar shows, as plain rules: the header per screen and per level, the
// back button's fade, the notification dot.
#pragma once

#include <optional>
#include <string>

namespace lumo::pathgrid {

struct TopBarRules {
  static constexpr const char* kBundlesHeader = "BUNDLES";
  static constexpr const char* kChallengeHeader = "Challenge";
  static constexpr const char* kBonusHeader = "Bonus Level";
  static constexpr const char* kLevelFormat = "LEVEL %d/%d";
  // Star currency above this invites the player to decorate.
  static constexpr int kNotificationAbove = 10;

  // The header a screen switch swaps to; nullopt leaves it as it is (the game screen's
  // header comes with the level).
  static std::optional<std::string> HeaderFor(const std::string& toScreenId, const std::string& selectedBundleName);
  // Whether the bar takes the accent colour on that screen.
  static bool AccentOn(const std::string& toScreenId);
  // The header of a level being started: challenge first, then bonus, else its number of
  // the pack's count (both counted from 1).
  static std::string LevelHeader(bool isChallenge, bool isBonusLevel, int levelIndex, int levelCount);
  static bool ShowsNotification(int starCurrency) { return starCurrency > kNotificationAbove; }

  enum class Fade { None, In, Out };
  // Leaving the home screen fades the back button in, arriving there fades it out.
  static Fade BackButtonFade(const std::string& from, const std::string& to, const std::string& homeScreenId);
};

}  // namespace lumo::pathgrid
