// Stand-in of an advert-mediation service, behaving as one does: it starts after a delay,
// loads adverts that arrive later or fail by its fill rate, shows full-screen adverts as its
// own overlay (a house advert for one of our packs, with a countdown and a close button), a
// banner strip at the bottom of the window, and reports clicks and the revenue of every
// impression. Every callback comes later, on the main thread, in a frame's update.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SingletonComponent.h"
#include "sdk/DelayedAnswers.h"
#include "sdk/OverlayUi.h"
#include "sdk/ServiceSettings.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

struct AdInfo {
  std::string adUnitIdentifier;
  std::string format;  // "BANNER", "INTER", "REWARDED", "APPOPEN", "MREC"
  std::string networkName;
  double revenue = 0.0;      // of this impression, in US dollars
  bool personalised = true;  // false once the player declined consent
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

enum class AdPosition { BottomCenter, TopCenter };

// The callbacks of one advert format (unit id first, as the service reports them).
struct AdCallbacks {
  engine::Event<std::string, AdInfo> onLoaded;
  engine::Event<std::string, AdError> onLoadFailed;
  engine::Event<std::string, AdInfo> onDisplayed;
  engine::Event<std::string, AdError, AdInfo> onDisplayFailed;
  engine::Event<std::string, AdInfo> onClicked;
  engine::Event<std::string, AdInfo> onHidden;
  engine::Event<std::string, AdInfo> onRevenuePaid;
  engine::Event<std::string, AdInfo> onExpanded;
  engine::Event<std::string, AdInfo> onCollapsed;
  engine::Event<std::string, AdReward, AdInfo> onReceivedReward;
};

class AdMediationSdk : public engine::SingletonComponent<AdMediationSdk> {
 public:
  static constexpr const char* kFullScreenName = "advertOverlay";
  static constexpr const char* kCreativeName = "advertCreative";
  static constexpr const char* kCloseButton = "advertCloseButton";
  static constexpr const char* kSkipButton = "advertSkipButton";  // a rewarded advert, left early
  static constexpr const char* kCountdownName = "advertCountdown";
  static constexpr const char* kBannerName = "advertBanner";
  static constexpr const char* kMrecName = "advertMrec";
  static constexpr int kNoFill = 204;
  static constexpr int kNotReady = -24;
  static constexpr int kDisplayFailed = -23;

  // "ads" settings: "initSeconds", "loadSeconds", "fillRate" (0..1), "fillRateByFormat"
  // {format: rate} for formats that fill differently, "displayFailRate",
  // "interstitialSeconds", "rewardedSeconds", "bannerHeight" (reference units),
  // "bannerRefreshSeconds", "revenue" {format: [min, max]}, "networks" [names], "houseAds"
  // [{"title", "text", "color": [r, g, b]}].
  void Configure(const ServiceSettings& settings);
  // The faces and colours of the overlays (the game lends its own).
  void SetStyle(const overlay::Style& style) { style_ = style; }

  void SetSdkKey(const std::string& key) { sdkKey_ = key; }
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }
  engine::Event<> onSdkInitialized;

  void CreateBanner(const std::string& adUnitId, AdPosition position);
  void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  // The strip's height in reference units while it is on screen, else 0: screens keep it free.
  float VisibleBannerHeight() const;
  engine::Event<bool> onBannerVisibilityChanged;

  void LoadInterstitial(const std::string& adUnitId) { Load(Kind::Interstitial, adUnitId); }
  bool IsInterstitialReady(const std::string& adUnitId) const { return IsReady(Kind::Interstitial, adUnitId); }
  void ShowInterstitial(const std::string& adUnitId) { ShowFullScreen(Kind::Interstitial, adUnitId); }
  void LoadRewardedAd(const std::string& adUnitId) { Load(Kind::Rewarded, adUnitId); }
  bool IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(Kind::Rewarded, adUnitId); }
  void ShowRewardedAd(const std::string& adUnitId) { ShowFullScreen(Kind::Rewarded, adUnitId); }
  void LoadAppOpenAd(const std::string& adUnitId) { Load(Kind::AppOpen, adUnitId); }
  bool IsAppOpenAdReady(const std::string& adUnitId) const { return IsReady(Kind::AppOpen, adUnitId); }
  void ShowAppOpenAd(const std::string& adUnitId) { ShowFullScreen(Kind::AppOpen, adUnitId); }
  void CreateMRec(const std::string& adUnitId, AdPosition position);
  void ShowMRec(const std::string& adUnitId);
  void HideMRec(const std::string& adUnitId);

  AdCallbacks interstitial;
  AdCallbacks banner;
  AdCallbacks rewarded;
  AdCallbacks appOpen;
  AdCallbacks mrec;
  // Every paid impression of any format (what an attribution service subscribes to).
  engine::Event<AdInfo> onAnyAdRevenuePaid;

  bool isShowingFullScreenAd() const { return static_cast<bool>(fullScreen_); }
  // The player taps the creative / the close button (what the overlay's buttons call).
  void ClickCreative();
  void CloseFullScreen();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Kind { Banner, Interstitial, Rewarded, AppOpen, MRec };
  enum class State { Idle, Loading, Ready, Showing };
  struct Unit {
    State state = State::Idle;
    AdInfo info;
  };
  struct HouseAd {
    std::string title;
    std::string text;
    engine::Color color;
  };

  AdCallbacks& CallbacksOf(Kind kind);
  static const char* FormatOf(Kind kind);
  Unit& UnitOf(Kind kind, const std::string& adUnitId) { return units_[{kind, adUnitId}]; }
  void Load(Kind kind, const std::string& adUnitId);
  bool IsReady(Kind kind, const std::string& adUnitId) const;
  void ShowFullScreen(Kind kind, const std::string& adUnitId);
  void PayImpression(Kind kind, Unit& unit);
  AdInfo NewInfo(Kind kind, const std::string& adUnitId) const;
  const HouseAd& PickHouseAd() const;
  void BuildFullScreen(Kind kind);
  void UpdateFullScreen(float dt);
  void SetBannerShown(bool shown);
  void BuildBanner();

  DelayedAnswers answers_;
  overlay::Style style_;
  std::map<std::pair<Kind, std::string>, Unit> units_;
  std::string sdkKey_;
  bool initialized_ = false;
  // Settings.
  float initSeconds_ = 0.5f;
  float loadSeconds_ = 1.0f;
  float fillRate_ = 0.9f;
  std::map<std::string, float> fillRateByFormat_;
  float displayFailRate_ = 0.0f;
  float interstitialSeconds_ = 5.0f;
  float rewardedSeconds_ = 15.0f;
  float bannerHeight_ = 150.0f;
  float bannerRefreshSeconds_ = 30.0f;
  std::map<std::string, std::pair<float, float>> revenue_;
  std::vector<std::string> networks_{"House"};
  std::vector<HouseAd> houseAds_;
  // The full-screen advert on show.
  engine::Ref<engine::GameObject> fullScreen_;
  engine::Ref<engine::GameObject> closeButton_;
  engine::Ref<engine::GameObject> skipButton_;
  engine::Ref<engine::Text> countdownText_;
  Kind showingKind_ = Kind::Interstitial;
  std::string showingUnit_;
  float watched_ = 0.0f;
  bool rewardGranted_ = false;
  // The banner.
  std::string bannerUnit_;
  engine::Color bannerBackground_ = engine::Color::white();
  bool bannerWanted_ = false;
  float bannerShownFor_ = 0.0f;
  engine::Ref<engine::GameObject> bannerStrip_;
  engine::Ref<engine::Text> bannerText_;
  // The medium rectangle (a shape only; clicks count).
  std::string mrecUnit_;
  engine::Ref<engine::GameObject> mrecBox_;
};

}  // namespace sdk
