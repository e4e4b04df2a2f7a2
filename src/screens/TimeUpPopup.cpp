// Time-up popup: the score, today's best, the once-per-run extra time, the submission.
#include "screens/TimeUpPopup.h"

#include <any>
#include <string>

#include "ads/MeditationAdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "sdk/BackendClient.h"

namespace {

// Shows a finished run's crowns beside today's best and passes the score, or the wish for an
// advert, to other services. OnShowing stores the crowns in currentCrown and SubmitScore sends
// that value, so the popup must be shown before it submits.
constexpr const char* kUpdateScoreScript = "UpdatePlayerScore";

}  // namespace

void TimeUpPopup::OnShowing(const engine::Boxed& inData) {
  Popup::OnShowing(inData);
  currentCrown = 0;
  // The type must be exactly int32_t: other number types are not converted and leave the score at
  // 0.
  if (!inData.empty() && inData[0].type() == typeid(int32_t)) currentCrown = std::any_cast<int32_t>(inData[0]);
  if (engine::Text* score = scoreText.get()) score->text = std::to_string(currentCrown);
  // Raised before it is read back below: with 12 stored, a run of 15 shows 15 as the best.
  if (engine::Prefs::GetInt(kTodayBest) < currentCrown) engine::Prefs::SetInt(kTodayBest, currentCrown);
  if (engine::Text* best = todayBestText.get()) best->text = std::to_string(engine::Prefs::GetInt(kTodayBest));
  if (engine::GameObject* button = watchAdsButton.get())
    button->SetActive(engine::Prefs::GetInt(kMoreChallengeTime) == 0);
}

void TimeUpPopup::SubmitScore(std::function<void(bool ok)> done) {
  if (!sdk::BackendClient::Exists()) {
    engine::Log::Error("[TimeUpPopup] No leaderboard service to submit the score to");
    // Here done runs before SubmitScore returns, unlike an answer that comes later.
    if (done) done(false);
    return;
  }
  sdk::BackendClient::Instance()->ExecuteCloudScript(
      kUpdateScoreScript, {{"value", currentCrown}}, true,
      [done](const engine::Json&) {
        engine::Log::Info("submitted score");
        if (done) done(true);
      },
      [done](const sdk::BackendError& error) {
        engine::Log::Error(error.GenerateErrorReport());
        if (done) done(false);
      });
}

void TimeUpPopup::WatchAds() {
  if (MeditationAdsManager* ads = MeditationAdsManager::instance())
    ads->ShowRewardedVideoAds(MeditationAdsManager::kChallengeTime);
}
