// Advert-mediation stand-in: delayed start and loads, fill rate, full-screen house adverts
// with countdown and close button, the banner strip, clicks and impression revenue.
#include "sdk/AdMediationSdk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ConsentSdk.h"
#include "sdk/OverlayUi.h"

namespace sdk {
namespace {

// Plays the part of an advert network from settings and random draws: each advert unit, keyed by
// format and unit id, moves from Idle through Loading to Ready and, for full-screen adverts and
// banners, Showing. Configure must run before InitializeSdk for its start delay to count, and Load
// refuses work until that delay has passed. Loads, retries and display failures wait in answers_,
// which Update ticks. Full-screen formats share one overlay and one set of showing fields, so a
// single one is up at a time; the banner and the MRec box keep their own objects, hidden and
// reused.
constexpr const char* kTag = "[AdMediationSdk] ";
constexpr int kBannerOrder = 20000;      // above the game's screens and popups
constexpr int kFullScreenOrder = 25000;  // above the banner; the consent notice is higher still

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Rounds up, so 4.2 gives "5" and the last part of a second still reads "1"; below zero it gives
// "0".
std::string Seconds(float s) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(std::ceil(std::max(0.0f, s))));
  return text;
}

}  // namespace

void AdMediationSdk::Configure(const ServiceSettings& settings) {
  const engine::Json s = settings.Section("ads");
  auto number = [&](const char* key, float& out, float min, float max) {
    if (s[key].IsNumber()) out = std::clamp(s[key].AsFloat(), min, max);
  };
  number("initSeconds", initSeconds_, 0.0f, 60.0f);
  number("loadSeconds", loadSeconds_, 0.0f, 60.0f);
  number("fillRate", fillRate_, 0.0f, 1.0f);
  number("displayFailRate", displayFailRate_, 0.0f, 1.0f);
  number("interstitialSeconds", interstitialSeconds_, 0.0f, 60.0f);
  number("rewardedSeconds", rewardedSeconds_, 0.0f, 120.0f);
  // The minimum of 50 matters beyond looks: a VisibleBannerHeight() above 0 serves as the test for
  // a visible banner.
  number("bannerHeight", bannerHeight_, 50.0f, 400.0f);
  number("bannerRefreshSeconds", bannerRefreshSeconds_, 5.0f, 600.0f);
  fillRateByFormat_.clear();
  for (const std::string& format : s["fillRateByFormat"].Keys())
    fillRateByFormat_[format] = std::clamp(s["fillRateByFormat"][format].AsFloat(), 0.0f, 1.0f);
  for (const std::string& format : s["revenue"].Keys()) {
    const engine::Json range = s["revenue"][format];
    const float lo = std::max(0.0f, range[0].AsFloat());
    // The upper end is raised to the lower one if needed: [0.02, 0.01] is kept as 0.02 to 0.02.
    revenue_[format] = {lo, std::max(lo, range[1].AsFloat())};
  }
  // An empty list is ignored so that networks_ keeps at least one entry, which NewInfo needs to
  // index it.
  if (s["networks"].IsArray() && s["networks"].Count() > 0) {
    networks_.clear();
    for (const engine::Json& n : s["networks"].AsArray()) networks_.push_back(n.AsString());
  }
  if (s["houseAds"].IsArray()) {
    houseAds_.clear();
    for (const engine::Json& ad : s["houseAds"].AsArray()) {
      const engine::Json c = ad["color"];
      houseAds_.push_back({ad["title"].AsString(), ad["text"].AsString(),
                           engine::Color(Clamp01(c[0].AsFloat()), Clamp01(c[1].AsFloat()), Clamp01(c[2].AsFloat()))});
    }
  }
}

void AdMediationSdk::InitializeSdk() {
  if (sdkKey_.empty()) engine::Log::Warning(std::string(kTag) + "Initialised without an SDK key");
  // The flag is set before the event goes out, so a listener may start loading at once; a Load
  // made during the delay is dropped with a warning, not queued.
  answers_.After(initSeconds_, [this] {
    initialized_ = true;
    onSdkInitialized.Invoke();
  });
}

AdCallbacks& AdMediationSdk::CallbacksOf(Kind kind) {
  switch (kind) {
    case Kind::Banner:
      return banner;
    case Kind::Interstitial:
      return interstitial;
    case Kind::Rewarded:
      return rewarded;
    case Kind::AppOpen:
      return appOpen;
    case Kind::MRec:
      return mrec;
  }
  return interstitial;
}

// These strings are also the keys looked up in fillRateByFormat_ and revenue_, so the settings
// must spell them alike, such as "INTER" for interstitials.
const char* AdMediationSdk::FormatOf(Kind kind) {
  switch (kind) {
    case Kind::Banner:
      return "BANNER";
    case Kind::Interstitial:
      return "INTER";
    case Kind::Rewarded:
      return "REWARDED";
    case Kind::AppOpen:
      return "APPOPEN";
    case Kind::MRec:
      return "MREC";
  }
  return "";
}

// Revenue stays at 0 here; PayImpression fills it in when the advert is shown.
AdInfo AdMediationSdk::NewInfo(Kind kind, const std::string& adUnitId) const {
  AdInfo info;
  info.adUnitIdentifier = adUnitId;
  info.format = FormatOf(kind);
  info.networkName = networks_[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(networks_.size())))];
  return info;
}

// Moves an idle unit to Loading and settles it later as Ready or Idle with one random draw. A call
// turned away by either check gets no callback.
void AdMediationSdk::Load(Kind kind, const std::string& adUnitId) {
  if (!initialized_) {
    engine::Log::Warning(std::string(kTag) + "Load before the SDK is initialised: " + adUnitId);
    return;
  }
  Unit& unit = UnitOf(kind, adUnitId);
  if (unit.state != State::Idle) return;  // already loading, loaded or on screen
  unit.state = State::Loading;
  answers_.After(loadSeconds_, [this, kind, adUnitId] {
    Unit& u = UnitOf(kind, adUnitId);
    if (u.state != State::Loading) return;
    const auto byFormat = fillRateByFormat_.find(FormatOf(kind));
    // A rate for the format wins over the general one. With 0.9, a draw of 0.42 fills and 0.95
    // does not.
    const float fill = byFormat == fillRateByFormat_.end() ? fillRate_ : byFormat->second;
    if (engine::Random::value() < fill) {
      // State and info are set before onLoaded, so a listener can already show the advert.
      u.state = State::Ready;
      u.info = NewInfo(kind, adUnitId);
      CallbacksOf(kind).onLoaded.Invoke(adUnitId, u.info);
      // ShowBanner may have come before the load ended; its wish is met now. If a listener has
      // just shown the banner, this adds no second impression, since SetBannerShown pays only on a
      // change.
      if (kind == Kind::Banner && bannerWanted_) SetBannerShown(true);
    } else {
      u.state = State::Idle;
      CallbacksOf(kind).onLoadFailed.Invoke(adUnitId, AdError{kNoFill, "No fill"});
      // A banner keeps trying on its own, as mediation services refresh banners.
      if (kind == Kind::Banner)
        answers_.After(bannerRefreshSeconds_, [this, adUnitId] { Load(Kind::Banner, adUnitId); });
    }
  });
}

bool AdMediationSdk::IsReady(Kind kind, const std::string& adUnitId) const {
  auto it = units_.find({kind, adUnitId});
  return it != units_.end() && it->second.state == State::Ready;
}

// Draws this impression's revenue and stores it in the unit, so later click and hidden callbacks
// carry the same figure. A format without a range still reports, at 0. The format's own listeners
// hear it before the shared event.
void AdMediationSdk::PayImpression(Kind kind, Unit& unit) {
  const auto range = revenue_.find(FormatOf(kind));
  unit.info.revenue = range == revenue_.end() ? 0.0 : engine::Random::Range(range->second.first, range->second.second);
  unit.info.personalised = ConsentSdk::StatusOrAccepted() == ConsentStatus::Accepted;
  CallbacksOf(kind).onRevenuePaid.Invoke(unit.info.adUnitIdentifier, unit.info);
  onAnyAdRevenuePaid.Invoke(unit.info);
}

// Takes a Ready unit to Showing, builds the overlay, then reports the display before the payment,
// so the info passed to onDisplayed does not yet hold this impression's revenue.
void AdMediationSdk::ShowFullScreen(Kind kind, const std::string& adUnitId) {
  Unit& unit = UnitOf(kind, adUnitId);
  if (unit.state != State::Ready || fullScreen_) {
    const AdInfo info = unit.state == State::Ready ? unit.info : NewInfo(kind, adUnitId);
    answers_.After(0.0f, [this, kind, adUnitId, info] {
      CallbacksOf(kind).onDisplayFailed.Invoke(adUnitId, AdError{kNotReady, "Ad not ready"}, info);
    });
    return;
  }
  if (engine::Random::value() < displayFailRate_) {
    // A failed display uses the advert up: the unit needs a new Load.
    unit.state = State::Idle;
    const AdInfo info = unit.info;
    answers_.After(0.0f, [this, kind, adUnitId, info] {
      CallbacksOf(kind).onDisplayFailed.Invoke(adUnitId, AdError{kDisplayFailed, "Display failed"}, info);
    });
    return;
  }
  // These fields must be set before BuildFullScreen, which ends in UpdateFullScreen and so reads
  // the kind, the unit and the watched time.
  unit.state = State::Showing;
  showingKind_ = kind;
  showingUnit_ = adUnitId;
  watched_ = 0.0f;
  rewardGranted_ = false;
  BuildFullScreen(kind);
  CallbacksOf(kind).onDisplayed.Invoke(adUnitId, unit.info);
  PayImpression(kind, unit);
}

void AdMediationSdk::ClickCreative() {
  if (!fullScreen_) return;
  const Unit& unit = UnitOf(showingKind_, showingUnit_);
  CallbacksOf(showingKind_).onClicked.Invoke(showingUnit_, unit.info);
}

// Ends the advert without checking the countdown; that rule lives in which buttons are active and
// in the back-key test. The unit is spent and must be loaded again.
void AdMediationSdk::CloseFullScreen() {
  if (!fullScreen_) return;
  engine::Destroy(fullScreen_.get());
  fullScreen_ = {};
  Unit& unit = UnitOf(showingKind_, showingUnit_);
  // Idle before onHidden, so a listener may load the next advert right away.
  unit.state = State::Idle;
  const AdInfo info = unit.info;
  // Closing before a rewarded advert ends grants nothing: the reward was never reported.
  CallbacksOf(showingKind_).onHidden.Invoke(showingUnit_, info);
}

void AdMediationSdk::BuildFullScreen(Kind kind) {
  engine::Scene& s = *scene();
  const overlay::Style& st = style_;
  engine::RectTransform* root = overlay::Canvas(s, kFullScreenName, kFullScreenOrder);
  overlay::Fill(root, st.backdrop);
  engine::RectTransform* column = overlay::Column(s, root);
  const HouseAd& ad = PickHouseAd();
  overlay::Label(s, "Badge", overlay::Rect(s, "BadgeRow", column, {0.06f, 0.89f}, {0.2f, 0.94f}), "AD", 40, st.badge,
                 true, st);
  // The creative: our own pack, on its colour, with a call to play.
  engine::RectTransform* creative = overlay::Rect(s, kCreativeName, column, {0.08f, 0.24f}, {0.92f, 0.84f});
  overlay::Fill(creative, ad.color);
  auto* tap = creative->gameObject()->AddComponent<engine::Button>();
  tap->onClick.AddListener([this] { ClickCreative(); });
  overlay::Label(s, "Title", overlay::Rect(s, "TitleRow", creative, {0.05f, 0.6f}, {0.95f, 0.8f}), ad.title, 96,
                 engine::Color::white(), true, st);
  engine::Text* text = overlay::Label(s, "Text", overlay::Rect(s, "TextRow", creative, {0.1f, 0.36f}, {0.9f, 0.58f}),
                                      ad.text, 48, engine::Color::white(), false, st);
  text->lineSpacing = 1.15f;
  engine::RectTransform* call = overlay::Rect(s, "PlayRow", creative, {0.25f, 0.1f}, {0.75f, 0.22f});
  overlay::Fill(call, engine::Color::white(), false);
  overlay::Label(s, "Play", call, "PLAY NOW", 48, ad.color, true, st);
  countdownText_ =
      overlay::Label(s, kCountdownName, overlay::Rect(s, "CountdownRow", column, {0.1f, 0.16f}, {0.9f, 0.21f}), "", 44,
                     st.textDim, false, st);
  engine::Button* close =
      overlay::Button(s, kCloseButton, column, "CLOSE", st.panelRaised, {0.7f, 0.885f}, {0.94f, 0.945f}, st, st.text);
  close->onClick.AddListener([this] { CloseFullScreen(); });
  closeButton_ = engine::Ref<engine::GameObject>(close->gameObject());
  // Both close once their countdown ends; a rewarded advert may also be left before, which
  // only gives up the reward.
  closeButton_->SetActive(false);
  skipButton_ = {};
  if (kind == Kind::Rewarded) {
    engine::Button* skip = overlay::Button(s, kSkipButton, column, "SKIP, NO REWARD", st.panel, {0.25f, 0.06f},
                                           {0.75f, 0.12f}, st, st.textDim);
    skip->onClick.AddListener([this] { CloseFullScreen(); });
    skipButton_ = engine::Ref<engine::GameObject>(skip->gameObject());
  }
  // Must come before UpdateFullScreen, which does nothing while this is empty.
  fullScreen_ = engine::Ref<engine::GameObject>(root->gameObject());
  overlay::HoldBackKey();
  UpdateFullScreen(0.0f);
}

// Returns a reference into houseAds_ or to the static fallback, so use it before Configure can
// replace the list.
const AdMediationSdk::HouseAd& AdMediationSdk::PickHouseAd() const {
  static const HouseAd kFallback{"Pathgrid", "More puzzles every day", engine::Color(0.0f, 0.55f, 0.7f)};
  if (houseAds_.empty()) return kFallback;
  return houseAds_[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(houseAds_.size())))];
}

// Advances the countdown and derives the rest from the time left. For a 5 second interstitial with
// 1.6 watched, 3.4 are left: the text says 4 s and a wake-up is asked for within 0.4.
void AdMediationSdk::UpdateFullScreen(float dt) {
  if (!fullScreen_) return;
  watched_ += dt;
  const bool isRewarded = showingKind_ == Kind::Rewarded;
  const float length = isRewarded ? rewardedSeconds_ : interstitialSeconds_;
  const float left = length - watched_;
  // The flag keeps the reward to one report, as this runs each frame while the advert stays open
  // after its end.
  if (isRewarded && left <= 0.0f && !rewardGranted_) {
    rewardGranted_ = true;
    const Unit& unit = UnitOf(showingKind_, showingUnit_);
    rewarded.onReceivedReward.Invoke(showingUnit_, AdReward{"reward", 1}, unit.info);
  }
  if (left <= 0.0f) {
    if (closeButton_) closeButton_->SetActive(true);
    if (skipButton_) skipButton_->SetActive(false);
  }
  if (countdownText_) {
    if (left > 0.0f) {
      countdownText_->text = (isRewarded ? "Reward in " : "You can close this in ") + Seconds(left) + " s";
      // The shown whole second changes next at the fraction left of this one.
      engine::Time::WakeWithin(left - std::floor(left));
    } else {
      countdownText_->text = isRewarded ? "Reward earned" : "";
    }
  }
  // The back key leaves whenever a button would.
  const bool canLeave = (closeButton_ && closeButton_->activeSelf()) || (skipButton_ && skipButton_->activeSelf());
  // Comes last, since closing destroys the objects used above. During an interstitial's countdown
  // neither button is active, so the key does nothing.
  if (engine::Input::GetKeyDown(engine::Key::Back) && canLeave) CloseFullScreen();
}

// Requests the banner but does not show it; that waits for ShowBanner. Another position only logs
// a warning.
void AdMediationSdk::CreateBanner(const std::string& adUnitId, AdPosition position) {
  if (position != AdPosition::BottomCenter) engine::Log::Warning(std::string(kTag) + "Banners sit at the bottom");
  bannerUnit_ = adUnitId;
  Load(Kind::Banner, adUnitId);
}

// The colour is read when BuildBanner makes the strip, so set it before the first show.
void AdMediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
  if (adUnitId == bannerUnit_) bannerBackground_ = color;
}

void AdMediationSdk::ShowBanner(const std::string& adUnitId) {
  if (adUnitId != bannerUnit_ || bannerUnit_.empty()) return;
  bannerWanted_ = true;
  // A hidden banner's unit is Showing, not Ready, so the inactive strip is what tells that it can
  // return without a new load.
  if (IsReady(Kind::Banner, adUnitId) || (bannerStrip_ && !bannerStrip_->activeSelf())) SetBannerShown(true);
}

void AdMediationSdk::HideBanner(const std::string& adUnitId) {
  if (adUnitId != bannerUnit_) return;
  bannerWanted_ = false;
  SetBannerShown(false);
}

float AdMediationSdk::VisibleBannerHeight() const {
  return bannerStrip_ && bannerStrip_->activeSelf() ? bannerHeight_ : 0.0f;
}

void AdMediationSdk::BuildBanner() {
  engine::Scene& s = *scene();
  engine::RectTransform* root = overlay::Canvas(s, kBannerName, kBannerOrder);
  engine::RectTransform* strip = overlay::Rect(s, "Strip", root, {0, 0}, {1, 0});
  strip->SetOffsetMin({0, 0});
  strip->SetOffsetMax({0, bannerHeight_});
  overlay::Fill(strip, bannerBackground_);
  const HouseAd& ad = PickHouseAd();
  // The house advert's colour as a band on the left, an "AD" mark and the pack's pitch.
  engine::RectTransform* band = overlay::Rect(s, "Band", strip, {0, 0}, {0, 1});
  band->SetOffsetMax({24, 0});
  overlay::Fill(band, ad.color, false);
  auto* tap = strip->gameObject()->AddComponent<engine::Button>();
  tap->onClick.AddListener([this] {
    Unit& unit = UnitOf(Kind::Banner, bannerUnit_);
    banner.onClicked.Invoke(bannerUnit_, unit.info);
  });
  engine::RectTransform* title = overlay::Rect(s, "TitleRow", strip, {0.04f, 0.5f}, {0.96f, 0.92f});
  overlay::Label(s, "Title", title, ad.title, 48, ad.color, true, style_);
  engine::RectTransform* text = overlay::Rect(s, "TextRow", strip, {0.04f, 0.1f}, {0.96f, 0.5f});
  bannerText_ = overlay::Label(s, "Text", text, ad.text, 36, engine::Color(0.25f, 0.27f, 0.32f), false, style_);
  overlay::Label(s, "Badge", overlay::Rect(s, "BadgeRow", strip, {0.9f, 0.6f}, {0.98f, 0.95f}), "AD", 28,
                 engine::Color(0.45f, 0.47f, 0.52f), true, style_);
  bannerStrip_ = engine::Ref<engine::GameObject>(root->gameObject());
}

// Compares visibility before and after, so the event goes out only on a real change. Showing needs
// a loaded unit; hiding leaves the unit's state as it was.
void AdMediationSdk::SetBannerShown(bool shown) {
  const bool wasShown = VisibleBannerHeight() > 0.0f;
  if (shown) {
    Unit& unit = UnitOf(Kind::Banner, bannerUnit_);
    if (unit.state != State::Ready && unit.state != State::Showing) return;
    if (!bannerStrip_) BuildBanner();
    bannerStrip_->SetActive(true);
    // Each return from hidden counts as a new impression and restarts the refresh clock; a repeat
    // call while visible does neither.
    if (!wasShown) {
      unit.state = State::Showing;
      bannerShownFor_ = 0.0f;
      PayImpression(Kind::Banner, unit);
    }
  } else if (bannerStrip_) {
    bannerStrip_->SetActive(false);
  }
  if (wasShown != (VisibleBannerHeight() > 0.0f)) onBannerVisibilityChanged.Invoke(!wasShown);
}

void AdMediationSdk::CreateMRec(const std::string& adUnitId, AdPosition) {
  mrecUnit_ = adUnitId;
  Load(Kind::MRec, adUnitId);
}

// The unit stays Ready after showing, so each accepted call reports an impression and no new load
// is needed. The box is built once and then switched on and off.
void AdMediationSdk::ShowMRec(const std::string& adUnitId) {
  if (adUnitId != mrecUnit_ || !IsReady(Kind::MRec, adUnitId)) return;
  if (!mrecBox_) {
    engine::Scene& s = *scene();
    engine::RectTransform* root = overlay::Canvas(s, kMrecName, kBannerOrder);
    engine::RectTransform* box = overlay::Rect(s, "Box", root, {0.5f, 1.0f}, {0.5f, 1.0f});
    // Offsets from the top centre: 900 wide (-450 to 450) and 750 high, starting 110 below the
    // edge.
    box->SetOffsetMin({-450, -860});
    box->SetOffsetMax({450, -110});
    overlay::Fill(box, PickHouseAd().color);
    auto* tap = box->gameObject()->AddComponent<engine::Button>();
    tap->onClick.AddListener([this] { mrec.onClicked.Invoke(mrecUnit_, UnitOf(Kind::MRec, mrecUnit_).info); });
    overlay::Label(s, "Title", box, PickHouseAd().title, 64, engine::Color::white(), true);
    mrecBox_ = engine::Ref<engine::GameObject>(root->gameObject());
  }
  mrecBox_->SetActive(true);
  PayImpression(Kind::MRec, UnitOf(Kind::MRec, adUnitId));
}

void AdMediationSdk::HideMRec(const std::string& adUnitId) {
  if (adUnitId == mrecUnit_ && mrecBox_) mrecBox_->SetActive(false);
}

void AdMediationSdk::Update() {
  // Unscaled time keeps delays and countdowns running when the game's time scale is 0.
  const float dt = engine::Time::unscaledDeltaTime();
  if (fullScreen_) overlay::HoldBackKey();
  answers_.Tick(dt);
  UpdateFullScreen(dt);
  if (VisibleBannerHeight() > 0.0f) {
    bannerShownFor_ += dt;
    if (bannerShownFor_ >= bannerRefreshSeconds_) {
      // A refreshed banner is a new impression.
      bannerShownFor_ = 0.0f;
      PayImpression(Kind::Banner, UnitOf(Kind::Banner, bannerUnit_));
    }
  }
}

void AdMediationSdk::OnDestroy() {
  // The overlays are objects of their own; they go with the service.
  for (engine::Ref<engine::GameObject>* o : {&fullScreen_, &bannerStrip_, &mrecBox_})
    if (*o) engine::Destroy(o->get());
}

}  // namespace sdk
