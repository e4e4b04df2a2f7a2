// The game's one gateway to the advert-mediation service: starts it, keeps a banner, an
// interstitial and a rewarded advert loaded (retrying failed loads after 2, 4, … 64 s), shows
// them on request, grants a watched rewarded advert's reward by the kind the caller named,
// limits adverts for a player who clicks too many, and reports every paid impression.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace lumo {
class ProgressBar;
}

namespace sdk {
class AdMediationSdk;
class AppAnalyticsSdk;
struct AdError;
struct AdInfo;
struct AdReward;
}  // namespace sdk

class MeditationAdsManager : public engine::Behaviour {
 public:
  static constexpr const char* kHint = "hint";
  static constexpr const char* kStar = "star";
  static constexpr const char* kStar10 = "star10";
  static constexpr const char* kChallengeTime = "challenge_time";
  static constexpr int kClickLimit = 11;  // this many clicks in a minute stop adverts
  static constexpr float kClickWindowSeconds = 60.0f;

  // The live manager (the first one created); null when none runs.
  static MeditationAdsManager* instance();

  // Configuration.
  engine::Ref<sdk::AdMediationSdk> mediation;
  engine::Ref<sdk::AppAnalyticsSdk> appAnalytics;
  engine::Ref<engine::GameObject> bottomBar;
  engine::Ref<engine::GameObject> rewardedStarButton;
  engine::Ref<engine::Text> giftProgressText;
  engine::Ref<lumo::ProgressBar> giftProgressBar;
  std::string sdkKey;
  std::string adPlatformName;  // sent as "ad_platform"
  std::string androidRewardAdUnitId, androidAdUnitId, androidBannerAdUnitId, androidMrecAdUnitId,
      androidAppOpenAdUnitId;
  std::string iosRewardAdUnitId, iosAdUnitId, iosBannerAdUnitId, iosMrecAdUnitId, iosAppOpenAdUnitId;

  // What the rewards do in the layers above (the game manager, the home screen, the challenge
  // clock), registered by them at start-up. Missing hooks grant nothing.
  struct RewardHooks {
    std::function<void(int)> giveHints;
    std::function<void(int)> increaseStarAmount;
    // The rank progress after a reward: stars into the current rank and the rank's span.
    std::function<std::pair<int, int>()> rankProgress;
    std::function<void()> homeStarReward;     // refresh the star currency, hide its button
    std::function<void()> addChallengeTime;   // 30 s more, clock running
    std::function<int32_t()> localEpochTime;  // seconds since 1970 on the engine's clock
  };
  RewardHooks rewards;

  // The ids in use (the platform's).
  std::string rewardAdUnitId, adUnitId, bannerAdUnitId, mrecAdUnitId, appOpenAdUnitId;
  int retryAttempt = 0;
  std::string rewardsToGive;
  int clicksCount = 0;

  void ShowRewardedVideoAds(const std::string& reward);
  void ShowInterstitialAds();
  bool isInterstitialReady() const;
  void ShowBanner();
  void HideBanner();
  void ShowAppOpenAds();
  void InitializeMRecAds();
  void ShowMREC();
  void HideMREC();
  void LoadInterstitial();
  void LoadRewardedAd();

  // Seconds until the next load attempt after `failures` failed loads in a row.
  static float RetryDelay(int failures);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnSdkInitialized();
  void SetUpBanner();
  void SetUpInterstitial();
  void SetUpRewarded();
  void SetUpAppOpen();
  void CountClick();
  void ReportRevenue(const sdk::AdInfo& info);
  void GrantReward();
  void ScheduleRetry(const char* name, void (MeditationAdsManager::*load)());
  engine::Routine ClickWindow();

  bool isDuplicate_ = false;
  bool interstitialWaitsForGesture_ = false;
};
