// Advert manager: start-up order, loads with capped exponential retry, rewarded and
// interstitial adverts, the banner with the bottom-bar rule, the click limiter and revenue.
#include "ads/MeditationAdsManager.h"

#include "ads/AnalyticsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "sdk/AdMediationSdk.h"
#include "sdk/AppAnalyticsSdk.h"
#include "ui/PopupManager.h"
#include "ui/ProgressBar.h"

namespace {

// Runs the adverts from service start-up to reward. Awake keeps one manager and picks the
// platform's unit ids, Start initialises the mediation service, and its answer leads to the set-up
// methods, which add listeners and start the first loads. From then on the listeners drive the
// work: they reload, retry, count clicks, report revenue and grant rewards. The rewarded kind is
// remembered between the show request and the reward callback. Interstitial and rewarded loads
// share one retry counter, and ClickWindow clears the click count on a timer.
constexpr const char* kNoInternetPopup = "no_internet";
constexpr const char* kAdsNotReadyPopup = "ads_not_ready";
constexpr const char* kRewardGrantedPopup = "reward_ad_granted";
constexpr const char* kLastAdShowTime = "lastAdShowTime";
constexpr const char* kLastRewardedAdShown = "lastRewardedAdShown";
constexpr const char* kMoreChallengeTime = "moreChallengeTime";
constexpr int kStarReward = 2;
constexpr int kStar10Reward = 10;
constexpr float kRankBarDelay = 0.25f;
constexpr float kRankBarSeconds = 0.5f;
const engine::Color kBannerBackground(1, 1, 1, 1);

engine::Ref<MeditationAdsManager>& Live() {
  static engine::Ref<MeditationAdsManager> live;
  return live;
}

// Without a popup manager the message is dropped, and the caller carries on as usual.
void ShowPopup(const char* id) {
  if (lumo::PopupManager::Exists()) lumo::PopupManager::Instance()->Show(id);
}

}  // namespace

MeditationAdsManager* MeditationAdsManager::instance() { return Live().get(); }

// Two to the power of the failure count, with the count held between 1 and 6: 1 gives 2 s, 3 gives
// 8 s, and both 6 and 9 give 64 s. A count of 0 is treated as 1.
float MeditationAdsManager::RetryDelay(int failures) {
  return static_cast<float>(std::pow(2.0, std::min(6, std::max(1, failures))));
}

void MeditationAdsManager::Awake() {
  if (Live() && Live().get() != this) {
    // A second manager (a scene that brought its own) removes itself.
    isDuplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  // The first manager stays for the whole run, since its object survives scene changes; later ones
  // meet the test above and leave before choosing any ids.
  Live() = engine::Ref<MeditationAdsManager>(this);
  engine::DontDestroyOnLoad(gameObject());
  // The ids are chosen here, before Start, because every load, show and create call passes them
  // on. Any platform other than iPhone gets the Android set.
  const bool iPhone = engine::Application::platform() == engine::PlatformKind::IPhone;
  rewardAdUnitId = iPhone ? iosRewardAdUnitId : androidRewardAdUnitId;
  adUnitId = iPhone ? iosAdUnitId : androidAdUnitId;
  bannerAdUnitId = iPhone ? iosBannerAdUnitId : androidBannerAdUnitId;
  mrecAdUnitId = iPhone ? iosMrecAdUnitId : androidMrecAdUnitId;
  appOpenAdUnitId = iPhone ? iosAppOpenAdUnitId : androidAppOpenAdUnitId;
}

void MeditationAdsManager::OnDestroy() {
  if (!isDuplicate_ && Live().get() == this) Live() = {};
}

// Destroy need not take effect at once, so a duplicate may still get here; the flag keeps it from
// initialising the service a second time.
void MeditationAdsManager::Start() {
  if (isDuplicate_ || !mediation) return;
  // The listener goes in before InitializeSdk, so the answer cannot arrive unheard.
  mediation->onSdkInitialized.AddListener(engine::Handler<>::Of(this, &MeditationAdsManager::OnSdkInitialized));
  mediation->SetSdkKey(sdkKey);
  mediation->InitializeSdk();
  StartRoutine(ClickWindow());
}

void MeditationAdsManager::OnSdkInitialized() {
  SetUpBanner();
  SetUpInterstitial();
  SetUpRewarded();
  SetUpAppOpen();
}

// The listeners are added before CreateBanner, so that the first load already finds them.
void MeditationAdsManager::SetUpBanner() {
  sdk::AdCallbacks& c = mediation->banner;
  c.onLoaded.AddListener([this](std::string, sdk::AdInfo) {
    // A fresh banner shows at once, but never over the bottom bar's own screens.
    if (!bottomBar || !bottomBar->activeInHierarchy()) ShowBanner();
  });
  c.onClicked.AddListener([this](std::string, sdk::AdInfo) {
    CountClick();
    // The eleventh click in a window takes the banner down; ClickWindow shows it again once the
    // count is back at zero, unless the bottom bar is up.
    if (clicksCount >= kClickLimit) HideBanner();
  });
  c.onRevenuePaid.AddListener([this](std::string, sdk::AdInfo info) { ReportRevenue(info); });
  mediation->CreateBanner(bannerAdUnitId, sdk::AdPosition::BottomCenter);
  mediation->SetBannerBackgroundColor(bannerAdUnitId, kBannerBackground);
}

void MeditationAdsManager::SetUpInterstitial() {
  sdk::AdCallbacks& c = mediation->interstitial;
  // The counter also serves rewarded adverts, so a successful load of either kind brings the next
  // retry delay back to 2 s.
  c.onLoaded.AddListener([this](std::string, sdk::AdInfo) { retryAttempt = 0; });
  c.onLoadFailed.AddListener([this](std::string, sdk::AdError) {
    ++retryAttempt;
    ScheduleRetry("LoadInterstitial", &MeditationAdsManager::LoadInterstitial);
  });
  c.onDisplayFailed.AddListener([this](std::string, sdk::AdError, sdk::AdInfo) { LoadInterstitial(); });
  c.onClicked.AddListener([this](std::string, sdk::AdInfo) {
    CountClick();
    LoadInterstitial();
  });
  // An advert is used up once shown, so closing it starts the load of the next one.
  c.onHidden.AddListener([this](std::string, sdk::AdInfo) { LoadInterstitial(); });
  c.onRevenuePaid.AddListener([this](std::string, sdk::AdInfo info) { ReportRevenue(info); });
  LoadInterstitial();
}

void MeditationAdsManager::SetUpRewarded() {
  sdk::AdCallbacks& c = mediation->rewarded;
  c.onLoaded.AddListener([this](std::string, sdk::AdInfo) { retryAttempt = 0; });
  c.onLoadFailed.AddListener([this](std::string, sdk::AdError) {
    ++retryAttempt;
    ScheduleRetry("LoadRewardedAd", &MeditationAdsManager::LoadRewardedAd);
  });
  c.onDisplayFailed.AddListener([this](std::string, sdk::AdError, sdk::AdInfo) { LoadRewardedAd(); });
  c.onClicked.AddListener([this](std::string, sdk::AdInfo) { CountClick(); });
  c.onHidden.AddListener([this](std::string, sdk::AdInfo) { LoadRewardedAd(); });
  c.onReceivedReward.AddListener([this](std::string, sdk::AdReward, sdk::AdInfo) { GrantReward(); });
  c.onRevenuePaid.AddListener([this](std::string, sdk::AdInfo info) { ReportRevenue(info); });
  LoadRewardedAd();
}

// Nothing is loaded here: the first load comes from ShowAppOpenAds when it finds no advert ready,
// and after that each closed advert fetches its successor.
void MeditationAdsManager::SetUpAppOpen() {
  mediation->appOpen.onHidden.AddListener([this](std::string, sdk::AdInfo) {
    if (mediation) mediation->LoadAppOpenAd(appOpenAdUnitId);
  });
}

// The delay is worked out now from the counter the caller has just raised: the third failure in a
// row waits 8 s. Each kind of load passes its own name to Invoke.
void MeditationAdsManager::ScheduleRetry(const char* name, void (MeditationAdsManager::*load)()) {
  Invoke(
      name, [this, load] { (this->*load)(); }, RetryDelay(retryAttempt));
}

void MeditationAdsManager::LoadInterstitial() {
  if (mediation) mediation->LoadInterstitial(adUnitId);
}

void MeditationAdsManager::LoadRewardedAd() {
  if (mediation) mediation->LoadRewardedAd(rewardAdUnitId);
}

// The tests run from the widest cause to the narrowest: no network and too many clicks each tell
// the player with a popup, and only then is the advert itself looked at.
void MeditationAdsManager::ShowRewardedVideoAds(const std::string& reward) {
  if (!engine::Network::IsReachable()) {
    ShowPopup(kNoInternetPopup);
    return;
  }
  if (clicksCount >= kClickLimit) {
    ShowPopup(kAdsNotReadyPopup);
    return;
  }
  if (!mediation || !mediation->IsRewardedAdReady(rewardAdUnitId)) {
    LoadRewardedAd();  // silently: the next press may find one
    return;
  }
  // The reward callback does not say which reward the player asked for, so the kind is stored
  // before showing for GrantReward to read. A refused request leaves the earlier kind untouched.
  rewardsToGive = reward;
  mediation->ShowRewardedAd(rewardAdUnitId);
}

bool MeditationAdsManager::isInterstitialReady() const { return mediation && mediation->IsInterstitialReady(adUnitId); }

void MeditationAdsManager::ShowInterstitialAds() {
  if (!isInterstitialReady()) return;
  // An advert never appears in the middle of a gesture: it waits for the finger to lift.
  if (engine::EventSystem* events = engine::EventSystem::Find(); events && events->IsAnyPointerPressed()) {
    // Only a flag is kept, so several requests during one gesture end in a single advert, shown
    // from Update.
    interstitialWaitsForGesture_ = true;
    return;
  }
  mediation->ShowInterstitial(adUnitId);
}

void MeditationAdsManager::ShowBanner() {
  if (mediation) mediation->ShowBanner(bannerAdUnitId);
}

void MeditationAdsManager::HideBanner() {
  if (mediation) mediation->HideBanner(bannerAdUnitId);
}

void MeditationAdsManager::ShowAppOpenAds() {
  if (!mediation) return;
  if (mediation->IsAppOpenAdReady(appOpenAdUnitId))
    mediation->ShowAppOpenAd(appOpenAdUnitId);
  else
    mediation->LoadAppOpenAd(appOpenAdUnitId);
}

// Not part of the start-up chain, so a caller must run it before ShowMREC. Call it once: each call
// adds another listener, and two would count every click twice.
void MeditationAdsManager::InitializeMRecAds() {
  if (!mediation) return;
  sdk::AdCallbacks& c = mediation->mrec;
  c.onClicked.AddListener([this](std::string, sdk::AdInfo) { CountClick(); });
  mediation->CreateMRec(mrecAdUnitId, sdk::AdPosition::TopCenter);
}

void MeditationAdsManager::ShowMREC() {
  if (mediation) mediation->ShowMRec(mrecAdUnitId);
}

void MeditationAdsManager::HideMREC() {
  if (mediation) mediation->HideMRec(mrecAdUnitId);
}

void MeditationAdsManager::CountClick() { ++clicksCount; }

void MeditationAdsManager::ReportRevenue(const sdk::AdInfo& info) {
  if (!appAnalytics) return;
  appAnalytics->LogEvent("ad_impression", {{"ad_platform", adPlatformName},
                                           {"ad_source", info.networkName},
                                           {"ad_unit_name", info.adUnitIdentifier},
                                           {"ad_format", info.format},
                                           {"value", info.revenue},
                                           {"currency", std::string("USD")}});
}

// Stores the time, sends the business event and then branches on the kind remembered by
// ShowRewardedVideoAds. A kind that matches no branch grants nothing, yet the time, the event and
// the next load still happen.
void MeditationAdsManager::GrantReward() {
  // Without a clock hook the stored time is 0.
  const int32_t now = rewards.localEpochTime ? rewards.localEpochTime() : 0;
  engine::Prefs::SetInt(kLastAdShowTime, now);
  engine::Prefs::SetInt(kLastRewardedAdShown, now);
  if (AnalyticsManager* analytics = AnalyticsManager::instance()) analytics->SendRewardedAdEvent();
  if (rewardsToGive == kHint) {
    if (rewards.giveHints) rewards.giveHints(1);
    ShowPopup(kRewardGrantedPopup);
  } else if (rewardsToGive == kStar) {
    if (rewards.increaseStarAmount) rewards.increaseStarAmount(kStarReward);
    if (rewardedStarButton) rewardedStarButton->SetActive(false);
    if (rewards.rankProgress) {
      // Read after the stars were added above, so the text and the bar include this reward.
      const auto [k, n] = rewards.rankProgress();
      if (giftProgressText) {
        char text[32];
        std::snprintf(text, sizeof text, "%d / %d", k, n);
        giftProgressText->text = text;
      }
      // A span of 0 would divide by zero, so the bar is then left alone. Both ends stop at 1.0: 12
      // stars of 10 draw a full bar, not 1.2.
      if (giftProgressBar && n > 0) {
        const float from = std::min(static_cast<float>(k - 1) / static_cast<float>(n), 1.0f);
        const float to = std::min(static_cast<float>(k) / static_cast<float>(n), 1.0f);
        giftProgressBar->SetProgressAnimated(from, to, kRankBarSeconds, kRankBarDelay);
      }
    }
  } else if (rewardsToGive == kStar10) {
    if (rewards.increaseStarAmount) rewards.increaseStarAmount(kStar10Reward);
    if (rewards.homeStarReward) rewards.homeStarReward();
  } else if (rewardsToGive == kChallengeTime) {
    if (rewards.addChallengeTime) rewards.addChallengeTime();
    engine::Prefs::SetInt(kMoreChallengeTime, 1);
    // The run goes on: the time-up popup closes, although the back key may not close it.
    if (lumo::PopupManager::Exists()) lumo::PopupManager::Instance()->HideActivePopup();
  }
  LoadRewardedAd();
}

void MeditationAdsManager::Update() {
  if (interstitialWaitsForGesture_) {
    engine::EventSystem* events = engine::EventSystem::Find();
    if (!events || !events->IsAnyPointerPressed()) {
      // Cleared before the call, because ShowInterstitialAds sets it again if it has to wait once
      // more. If the advert is no longer ready by then, the request lapses.
      interstitialWaitsForGesture_ = false;
      ShowInterstitialAds();
    }
  }
}

// The windows are fixed, not sliding: they follow one another from Start, so ten clicks at 59 s
// and ten at 61 s never reach the limit of 11.
engine::Routine MeditationAdsManager::ClickWindow() {
  // A timed wait rather than a count of frames, so that an idle window can sleep through it.
  for (;;) {
    co_await engine::WaitForSeconds(kClickWindowSeconds);
    clicksCount = 0;
    // The banner comes back after the window, but only where a banner belongs: never over
    // the screens that show the bottom bar.
    if (!bottomBar || !bottomBar->activeInHierarchy()) ShowBanner();
  }
}
