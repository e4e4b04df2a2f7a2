// The advert gateway without an advert network: nothing is ever loaded.
#include "ads/MeditationAdsManager.h"

#include "engine/platform/Network.h"
#include "ui/PopupManager.h"

namespace lumo {

namespace {
constexpr const char* kNoInternetPopup = "no_internet";
constexpr const char* kAdsNotReadyPopup = "ads_not_ready";
}  // namespace

bool MeditationAdsManager::IsInterstitialReady() const { return false; }

void MeditationAdsManager::ShowInterstitial() {}

void MeditationAdsManager::ShowRewardedVideoAds(const std::string&) {
  if (!PopupManager::Exists()) return;
  PopupManager::Instance()->Show(engine::Network::IsReachable() ? kAdsNotReadyPopup : kNoInternetPopup);
}

void MeditationAdsManager::ShowBanner() {}

void MeditationAdsManager::HideBanner() {}

bool MeditationAdsManager::IsBannerShown() const { return false; }

}  // namespace lumo
