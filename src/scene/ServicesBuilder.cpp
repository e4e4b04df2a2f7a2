// The services' objects, in the start-up order: stand-ins first, so that every manager finds
// its service when it starts.
#include "scene/ServicesBuilder.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "ads/AnalyticsManager.h"
#include "ads/AttributionManager.h"
#include "ads/CMPManager.h"
#include "ads/MeditationAdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "scene/GameContent.h"
#include "scene/GameScene.h"
#include "scene/MenuLayout.h"
#include "scene/SceneParts.h"
#include "sdk/AdMediationSdk.h"
#include "sdk/AppAnalyticsSdk.h"
#include "sdk/AppEventsSdk.h"
#include "sdk/AttributionSdk.h"
#include "sdk/ConsentSdk.h"
#include "sdk/OverlayUi.h"

namespace lumo::pathgrid {

namespace {

// Turns layered settings into wired service objects. RunOptions reduces the launch options and
// environment variables to a small JSON object, Settings lays it over the content's settings and
// the data folder's file, and Build reads the merged result. Build makes the sdk objects first,
// because the managers made after them are handed pointers to them. It also copies references out
// of the shared SceneParts, so the builders that fill those fields have to run before it.
constexpr const char* kTag = "[ServicesBuilder] ";
constexpr const char* kFillVariable = "PATHGRID_ADS_FILL";
constexpr const char* kConsentVariable = "PATHGRID_CONSENT";

// An unset or empty variable means no choice was made and gives nullopt silently; text that is
// present but unusable gives nullopt with a warning.
std::optional<float> FillFromEnvironment() {
  const char* text = std::getenv(kFillVariable);
  if (!text || !*text) return std::nullopt;
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  // The whole text must be a number: "0.5" passes, "0.5x" stops at the x, and "abc" stops at its
  // first letter. Writing the range test as a negation also rejects "nan", because comparisons
  // with NaN are false.
  if (*end != '\0' || !(value >= 0.0f && value <= 1.0f)) {
    engine::Log::Warning(std::string(kTag) + kFillVariable + "=" + text + " is not a rate from 0 to 1; ignored");
    return std::nullopt;
  }
  return value;
}

// Follows the same scheme as FillFromEnvironment: silence for an unset or empty variable, a
// warning for an unknown word.
std::optional<std::string> ConsentFromEnvironment() {
  const char* text = std::getenv(kConsentVariable);
  if (!text || !*text) return std::nullopt;
  const std::string answer = text;
  // The comparison is exact, so "Accept" or "accept " with a trailing space is ignored.
  if (answer != "accept" && answer != "decline") {
    engine::Log::Warning(std::string(kTag) + kConsentVariable + "=" + answer +
                         " is neither accept nor decline; ignored");
    return std::nullopt;
  }
  return answer;
}

// The menus' faces and colours for the stand-ins' own screens.
sdk::overlay::Style OverlayStyle(const MenuStyle& menu) {
  sdk::overlay::Style style;
  style.titleFont = menu.fonts.display;
  style.textFont = menu.fonts.text;
  style.boldFont = menu.fonts.textBold;
  style.backdrop = menu.background;
  style.panel = menu.panel;
  style.panelRaised = menu.panelRaised;
  style.accent = menu.accent;
  style.onAccent = menu.onAccent;
  style.text = menu.text;
  style.textDim = menu.textDim;
  style.badge = menu.star;
  return style;
}

// Makes a named object and returns its new component. The object is active when the component is
// added, so this suits components whose fields may be set afterwards; the advert gateway is
// therefore created by hand in Build.
template <typename T>
T* Service(engine::Scene& scene, const char* name) {
  return scene.CreateGameObject(name)->AddComponent<T>();
}

}  // namespace

// Writes a key when there is a value for it and otherwise leaves it out, so an absent option does
// not cover the setting beneath it. With no options and no variables the result holds just
// ads.bannerHeight.
nlohmann::json ServicesBuilder::RunOptions(const GameOptions& options) {
  nlohmann::json run = nlohmann::json::object();
  // A launch option wins outright: the environment is not read at all when the option is present,
  // so a bad variable then gives no warning.
  const std::optional<float> fill = options.adsFill ? options.adsFill : FillFromEnvironment();
  // Indexing a missing key of a JSON object creates it, so the nested "ads" object needs no
  // separate set-up.
  if (fill) run["ads"]["fillRate"] = *fill;
  const std::optional<std::string> consent = options.consent ? options.consent : ConsentFromEnvironment();
  if (consent) run["consent"]["answer"] = *consent;
  // The backend address comes from the options alone; it has no environment variable.
  if (options.backendUrl) run["backend"]["url"] = *options.backendUrl;
  // The screens keep exactly this much room at the bottom: the strip may not differ.
  run["ads"]["bannerHeight"] = MenuLayout::kBannerHeight;
  return run;
}

sdk::ServiceSettings ServicesBuilder::Settings(const GameContent& content, const GameOptions& options) {
  // The arguments go from weakest to strongest: shipped content, the data folder's file, then this
  // run's options.
  return sdk::ServiceSettings::Merge(content.services, engine::Application::persistentDataPath() + "/services.json",
                                     RunOptions(options));
}

void ServicesBuilder::Build(SceneParts& parts, const sdk::ServiceSettings& settings) {
  engine::Scene& scene = parts.scene;
  const sdk::overlay::Style style = OverlayStyle(parts.content.menuStyle);

  // The stand-ins of the outside services.
  auto* mediation = Service<sdk::AdMediationSdk>(scene, "AdMediationSdk");
  // Each sdk object is configured straight after it is added, before any manager receives a
  // pointer to it. Mediation and consent also take the overlay style.
  mediation->Configure(settings);
  mediation->SetStyle(style);
  auto* appAnalytics = Service<sdk::AppAnalyticsSdk>(scene, "AppAnalyticsSdk");
  appAnalytics->Configure(settings);
  auto* appEvents = Service<sdk::AppEventsSdk>(scene, "AppEventsSdk");
  appEvents->Configure(settings);
  auto* attribution = Service<sdk::AttributionSdk>(scene, "AttributionSdk");
  attribution->Configure(settings);
  auto* consent = Service<sdk::ConsentSdk>(scene, "ConsentSdk");
  consent->Configure(settings);
  consent->SetStyle(style);

  // The advert gateway: configured before its creation step picks the platform's ids.
  const engine::Json ads = settings.Section("ads");
  const engine::Json android = ads["units"]["android"];
  const engine::Json ios = ads["units"]["ios"];
  engine::GameObject* adsObject = scene.CreateGameObject("MeditationAdsManager");
  // Switched off before the component is added, so that its creation step waits until
  // SetActive(true) below. Adding the component to an active object would run that step while the
  // ids are still empty.
  adsObject->SetActive(false);
  auto* manager = adsObject->AddComponent<MeditationAdsManager>();
  manager->mediation = mediation;
  manager->appAnalytics = appAnalytics;
  manager->sdkKey = ads["sdkKey"].AsString();
  manager->adPlatformName = ads["platformName"].AsString();
  // Both platforms' ids are filled in regardless of where the game runs; the manager does the
  // choosing.
  manager->androidRewardAdUnitId = android["rewarded"].AsString();
  manager->androidAdUnitId = android["interstitial"].AsString();
  manager->androidBannerAdUnitId = android["banner"].AsString();
  manager->androidMrecAdUnitId = android["mrec"].AsString();
  manager->androidAppOpenAdUnitId = android["appOpen"].AsString();
  manager->iosRewardAdUnitId = ios["rewarded"].AsString();
  manager->iosAdUnitId = ios["interstitial"].AsString();
  manager->iosBannerAdUnitId = ios["banner"].AsString();
  manager->iosMrecAdUnitId = ios["mrec"].AsString();
  manager->iosAppOpenAdUnitId = ios["appOpen"].AsString();
  // These are copies of the references as they stand now; a builder that sets them in parts later
  // would not reach the manager.
  manager->bottomBar = parts.bottomBar;
  manager->rewardedStarButton = parts.rewardedStarButton;
  manager->giftProgressText = parts.giftProgressText;
  manager->giftProgressBar = parts.giftProgressBar;
  // The creation step may run from here on, so a new field that it reads has to be assigned above
  // this line.
  adsObject->SetActive(true);

  // Analytics, attribution and consent.
  auto* analytics = Service<AnalyticsManager>(scene, "AnalyticsManager");
  analytics->appAnalytics = appAnalytics;
  analytics->appEvents = appEvents;
  analytics->attribution = attribution;
  // Read once and given to both managers below, which keeps the analytics and attribution keys
  // identical.
  const std::string attributionKey = settings.Section("attribution")["apiKey"].AsString();
  analytics->attributionApiKey = attributionKey;
  auto* attributionManager = Service<AttributionManager>(scene, "AttributionManager");
  attributionManager->attribution = attribution;
  attributionManager->adMediation = mediation;
  attributionManager->apiKey = attributionKey;
  auto* cmp = Service<CMPManager>(scene, "CMPManager");
  cmp->consent = consent;
  const engine::Json consentSettings = settings.Section("consent");
  cmp->apiKey = consentSettings["apiKey"].AsString();
  cmp->noticeId = consentSettings["noticeId"].AsString();
}

}  // namespace lumo::pathgrid
