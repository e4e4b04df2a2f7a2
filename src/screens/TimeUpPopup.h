// The popup at the end of a challenge run: the run's crowns, today's best (raised when beaten),
// the extra-time advert offered once per run, and the score's submission to the leaderboard.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class TimeUpPopup : public lumo::Popup {
 public:
  static constexpr const char* kTodayBest = "todayBest";
  static constexpr const char* kMoreChallengeTime = "moreChallengeTime";

  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> todayBestText;
  engine::Ref<engine::GameObject> watchAdsButton;
  int32_t currentCrown = 0;

  // inData: [crowns (int)].
  void OnShowing(const engine::Boxed& inData) override;
  // Sends the run's crowns; `done(ok)` (when given) runs once the leaderboard has answered.
  void SubmitScore(std::function<void(bool ok)> done = nullptr);
  // Asks for the advert that gives the run 30 more seconds.
  void WatchAds();
};
