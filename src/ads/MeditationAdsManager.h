// The gateway to advert mediation. No advert network is connected yet: the manager answers
// honestly that no advert is loaded, so no interstitial is shown and a rewarded advert asked
// for shows "ads_not_ready" (or "no_internet" without a connection).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/SingletonComponent.h"

namespace lumo {

class MeditationAdsManager : public engine::SingletonComponent<MeditationAdsManager> {
 public:
  // Advert clicks counted in the current minute; the interstitial cadence reads it.
  int32_t clicksCount = 0;

  bool IsInterstitialReady() const;
  void ShowInterstitial();
  // Asks for a rewarded advert whose reward is `reward` ("hint", "star", "star10",
  // "challenge_time").
  void ShowRewardedVideoAds(const std::string& reward);
  // The banner at the bottom of the screens that have one; shown only once one has loaded.
  void ShowBanner();
  void HideBanner();
  bool IsBannerShown() const;
};

}  // namespace lumo
