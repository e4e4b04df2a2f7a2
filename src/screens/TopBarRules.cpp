// What the top bar shows, as plain rules.
#include "screens/TopBarRules.h"

#include <cstdio>

#include "screens/ScreenIds.h"

namespace lumo::pathgrid {

// Turns screen ids and level facts into what the bar shows, storing nothing, so equal arguments
// give equal answers. Here an empty string blanks the header, while an id not listed, such as the
// game screen's, gives nullopt.
std::optional<std::string> TopBarRules::HeaderFor(const std::string& to, const std::string& selectedBundleName) {
  if (to == ScreenIds::kMain || to == ScreenIds::kHome) return std::string();
  if (to == ScreenIds::kBundles) return std::string(kBundlesHeader);
  if (to == ScreenIds::kPackLevels) return selectedBundleName;
  if (to == ScreenIds::kChallenge) return std::string(kChallengeHeader);
  return std::nullopt;
}

bool TopBarRules::AccentOn(const std::string& to) {
  return to == ScreenIds::kMain || to == ScreenIds::kBundles || to == ScreenIds::kPackLevels || to == ScreenIds::kHome;
}

std::string TopBarRules::LevelHeader(bool isChallenge, bool isBonusLevel, int levelIndex, int levelCount) {
  if (isChallenge) return kChallengeHeader;
  if (isBonusLevel) return kBonusHeader;
  char text[48];
  // The index counts from 0: index 4 in a pack of 20 reads "LEVEL 5/20".
  std::snprintf(text, sizeof text, kLevelFormat, levelIndex + 1, levelCount);
  return text;
}

TopBarRules::Fade TopBarRules::BackButtonFade(const std::string& from, const std::string& to,
                                              const std::string& homeScreenId) {
  if (from == homeScreenId && to != homeScreenId) return Fade::In;
  // Also reached when both ids are the home screen, which therefore gives Out.
  if (to == homeScreenId) return Fade::Out;
  return Fade::None;
}

}  // namespace lumo::pathgrid
