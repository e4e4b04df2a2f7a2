// The advert manager on the advert stand-in, driven by frames: retry delays, the click limit
// and its minute window, the order of the rewarded checks, every reward kind, the revenue
// report, and interstitials that wait for the finger to lift.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ads/AnalyticsManager.h"
#include "ads/MeditationAdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Network.h"
#include "engine/platform/Prefs.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/Shell.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AdMediationSdk.h"
#include "sdk/AppAnalyticsSdk.h"
#include "sdk/AppEventsSdk.h"
#include "sdk/AttributionSdk.h"
#include "ui/PopupManager.h"
#include "ui/ProgressBar.h"

namespace lumo::test {
namespace {

// Drives a MeditationAdsManager frame by frame against a configurable advert service. Start builds
// the scene, fills in the manager's fields and steps a tenth of a second, so a test begins with
// the service running; WatchRewarded then plays one rewarded advert through. Rewards are not given
// for real: the callbacks append strings to granted, which the tests compare. Popup requests are
// read from the log or from the popup manager's active list.
class MeditationAdsManagerTest : public engine::testing::SceneTest {
 protected:
  // `ads` is the stand-in's "ads" settings object.
  MeditationAdsManager* Start(const std::string& ads) {
    scene().CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    popups = scene().CreateGameObject("PopupManager")->AddComponent<PopupManager>();
    mediation = scene().CreateGameObject("AdMediationSdk")->AddComponent<sdk::AdMediationSdk>();
    // Configured before the first frame, so the service starts with the timings of the test.
    Configure(ads);
    analytics = scene().CreateGameObject("AppAnalyticsSdk")->AddComponent<sdk::AppAnalyticsSdk>();
    bottomBar = scene().CreateGameObject("bottomBar");
    // Off, because the banner shows only where the bar is hidden.
    bottomBar->SetActive(false);
    auto* m = scene().CreateGameObject("MeditationAdsManager")->AddComponent<MeditationAdsManager>();
    m->mediation = mediation;
    m->appAnalytics = analytics;
    m->bottomBar = bottomBar;
    m->adPlatformName = "Mediation";
    // Both platform fields get the same id, so the expected values do not depend on the platform
    // the test runs on.
    m->androidRewardAdUnitId = m->rewardAdUnitId = "r";
    m->androidAdUnitId = m->adUnitId = "i";
    m->androidBannerAdUnitId = m->bannerAdUnitId = "b";
    m->rewards.localEpochTime = [] { return 1'700'000'000; };
    m->rewards.giveHints = [this](int n) { granted.push_back("hints " + std::to_string(n)); };
    m->rewards.increaseStarAmount = [this](int n) { granted.push_back("stars " + std::to_string(n)); };
    m->rewards.homeStarReward = [this] { granted.push_back("home"); };
    m->rewards.addChallengeTime = [this] { granted.push_back("time"); };
    // Five of ten is the state after the reward, which the rank bar test relies on.
    m->rewards.rankProgress = [] { return std::pair<int, int>{5, 10}; };
    manager = m;
    harness.StepSeconds(0.1f);  // the service starts, the adverts begin loading
    return m;
  }

  void Configure(const std::string& ads) {
    mediation->Configure(sdk::ServiceSettings(nlohmann::json::parse(R"({"ads":)" + ads + "}")));
  }

  // Plays a rewarded advert for `kind` to its end and closes it.
  void WatchRewarded(const std::string& kind) {
    manager->ShowRewardedVideoAds(kind);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(mediation->isShowingFullScreenAd());
    harness.StepSeconds(1.1f);
    ASSERT_NE(scene().Find(sdk::AdMediationSdk::kCloseButton), nullptr);
    engine::testing::Tap(harness, scene().Find(sdk::AdMediationSdk::kCloseButton));
    harness.StepSeconds(0.1f);  // the next rewarded advert loads
  }

  static constexpr const char* kAlwaysFills =
      R"({"initSeconds":0,"loadSeconds":0,"fillRate":1,"rewardedSeconds":1,"interstitialSeconds":1})";

  PopupManager* popups = nullptr;
  sdk::AdMediationSdk* mediation = nullptr;
  sdk::AppAnalyticsSdk* analytics = nullptr;
  engine::GameObject* bottomBar = nullptr;
  MeditationAdsManager* manager = nullptr;
  std::vector<std::string> granted;
};

TEST(MeditationAdsRetry, DelaysDoubleFromTwoAndStopAtSixtyFour) {
  const std::vector<float> expected = {2, 4, 8, 16, 32, 64, 64, 64};
  // Counting starts at 1: the first failure waits 2 seconds, the fifth 32, and from the sixth on
  // it stays at 64.
  for (size_t failures = 1; failures <= expected.size(); ++failures)
    EXPECT_EQ(MeditationAdsManager::RetryDelay(static_cast<int>(failures)), expected[failures - 1]) << failures;
}

TEST_F(MeditationAdsManagerTest, FailedLoadsAreRetriedAfterGrowingDelaysUntilOneSucceeds) {
  // Only the interstitial fails, so the shared count is its own.
  Start(R"({"initSeconds":0,"loadSeconds":0,"fillRate":0,"fillRateByFormat":{"REWARDED":1,"BANNER":1}})");
  std::vector<int> failedAtFrame;
  int frame = 0;
  // Records the frame number, so the waits can be compared as gaps, whatever the moment of the
  // first failure.
  mediation->interstitial.onLoadFailed.AddListener([&](std::string, sdk::AdError) { failedAtFrame.push_back(frame); });
  // The waits add up to 190 seconds: 11,400 frames at 60 a second, plus 30 to spare.
  const int frames = 60 * (2 + 4 + 8 + 16 + 32 + 64 + 64) + 30;
  for (; frame < frames; ++frame) Step();
  ASSERT_EQ(failedAtFrame.size(), 7u);
  const std::vector<int> gaps = {2, 4, 8, 16, 32, 64};
  for (size_t i = 0; i < gaps.size(); ++i) {
    const int gap = failedAtFrame[i + 1] - failedAtFrame[i];
    // A wait of two seconds is 120 frames; the tolerance of two frames allows for timers that end
    // between frames.
    EXPECT_NEAR(gap, gaps[i] * 60, 2) << "after failure " << i + 1;
  }
  EXPECT_EQ(manager->retryAttempt, 7);
  Configure(kAlwaysFills);
  // The retry in progress may still have up to the full 64 seconds to wait, so that much must pass
  // before a load can succeed.
  harness.StepSeconds(64.1f);
  EXPECT_TRUE(manager->isInterstitialReady());
  EXPECT_EQ(manager->retryAttempt, 0) << "a success resets the sequence";
}

TEST_F(MeditationAdsManagerTest, RewardedRequestsCheckNetworkThenClicksThenReadiness) {
  // Loading takes 0.5 seconds and Start steps only 0.1, so no rewarded advert is ready anywhere in
  // this test.
  Start(R"({"initSeconds":0,"loadSeconds":0.5,"fillRate":1,"rewardedSeconds":1})");
  manager->ShowRewardedVideoAds("hint");  // nothing loaded yet: a silent load, no popup
  EXPECT_FALSE(mediation->isShowingFullScreenAd());
  EXPECT_FALSE(harness.HasLog("Popup with id"));
  engine::Network::ForceReachable(false);
  manager->ShowRewardedVideoAds("hint");
  // Nothing is loaded either, yet this popup is requested: the network is asked before readiness.
  EXPECT_TRUE(harness.HasLog("Popup with id no_internet"));
  engine::Network::ForceReachable(true);
  manager->clicksCount = 11;
  manager->ShowRewardedVideoAds("hint");
  // Still no advert is loaded, but unlike the first request this one asks for a popup, so the
  // clicks are checked before readiness.
  EXPECT_TRUE(harness.HasLog("Popup with id ads_not_ready"));
  EXPECT_FALSE(mediation->isShowingFullScreenAd());
}

TEST_F(MeditationAdsManagerTest, ElevenClicksHideTheBannerAndStopRewardsUntilTheMinuteEnds) {
  Start(kAlwaysFills);
  ASSERT_GT(mediation->VisibleBannerHeight(), 0.0f) << "a loaded banner shows where the bottom bar is hidden";
  engine::GameObject* strip = scene().Find("Strip");
  ASSERT_NE(strip, nullptr);
  for (int i = 0; i < 11; ++i) engine::testing::Tap(harness, strip);
  EXPECT_EQ(manager->clicksCount, 11);
  EXPECT_EQ(mediation->VisibleBannerHeight(), 0.0f);
  manager->ShowRewardedVideoAds("hint");
  EXPECT_TRUE(harness.HasLog("Popup with id ads_not_ready"));
  harness.StepSeconds(60.0f);
  EXPECT_EQ(manager->clicksCount, 0);
  EXPECT_GT(mediation->VisibleBannerHeight(), 0.0f) << "the window's end brings the banner back";
  // The same request as before now shows an advert, so the click count was what had held it back.
  manager->ShowRewardedVideoAds("hint");
  EXPECT_TRUE(mediation->isShowingFullScreenAd());
}

TEST_F(MeditationAdsManagerTest, TheMinuteWindowNeverPutsTheBannerOverTheBottomBar) {
  Start(kAlwaysFills);
  bottomBar->SetActive(true);  // a screen with the bar: the bar hides the banner
  manager->HideBanner();
  // Long enough for one window to end, the moment that brings the banner back in the test above.
  harness.StepSeconds(61.0f);
  EXPECT_EQ(mediation->VisibleBannerHeight(), 0.0f);
}

TEST_F(MeditationAdsManagerTest, EveryRewardKindReachesItsOwner) {
  struct Case {
    const char* kind;
    std::vector<std::string> granted;
    const char* popup;  // requested after the reward, or ""
  };
  // Each list is in the order the callbacks run: star10 gives the stars, then the home reward. The
  // unknown kind grants nothing, yet its advert still counts as shown and sets both saved times.
  const std::vector<Case> cases = {
      {"hint", {"hints 1"}, "reward_ad_granted"}, {"star", {"stars 2"}, ""}, {"star10", {"stars 10", "home"}, ""},
      {"challenge_time", {"time"}, ""},           {"other", {}, ""},
  };
  Start(kAlwaysFills);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    granted.clear();
    harness.ClearLogs();
    // One manager serves all cases, so what the last one left is cleared; otherwise old saved
    // times would satisfy the checks below.
    engine::Prefs::DeleteAll();
    WatchRewarded(c.kind);
    EXPECT_EQ(granted, c.granted);
    if (*c.popup) EXPECT_TRUE(harness.HasLog(std::string("Popup with id ") + c.popup));
    EXPECT_EQ(engine::Prefs::GetInt("lastAdShowTime"), 1'700'000'000);
    EXPECT_EQ(engine::Prefs::GetInt("lastRewardedAdShown"), 1'700'000'000);
    EXPECT_EQ(engine::Prefs::GetInt("moreChallengeTime"), std::string(c.kind) == "challenge_time" ? 1 : 0);
  }
}

// The time-up popup may not be closed by the back key; the extra time still closes it, or the
// run would go on behind it with no board to play.
TEST_F(MeditationAdsManagerTest, ExtraChallengeTimeClosesTheTimeUpPopup) {
  Start(kAlwaysFills);
  engine::GameObject* host = scene().CreateGameObject<engine::RectTransform>("time_up");
  auto* timeUp = host->AddComponent<Popup>();
  timeUp->animContainer = host->GetComponent<engine::RectTransform>();
  timeUp->canAndroidBackClosePopup = false;
  popups->popupInfos.push_back({"time_up", timeUp});
  popups->Show("time_up");
  ASSERT_EQ(popups->activePopups.size(), 1u);
  // Returns true though the popup stays open, so the result does not tell whether it closed.
  EXPECT_TRUE(popups->CloseActivePopup());
  ASSERT_EQ(popups->activePopups.size(), 1u) << "the back key leaves it open";
  WatchRewarded(MeditationAdsManager::kChallengeTime);
  EXPECT_EQ(granted, std::vector<std::string>{"time"});
  EXPECT_TRUE(popups->activePopups.empty());
}

TEST_F(MeditationAdsManagerTest, AStarRewardMovesTheRankBarFromFourTenthsToHalf) {
  Start(kAlwaysFills);
  engine::GameObject* track = scene().CreateGameObject<engine::RectTransform>("track");
  auto* trackRect = track->GetComponent<engine::RectTransform>();
  trackRect->SetSizeDelta({1000, 40});
  engine::GameObject* fill = scene().CreateGameObject<engine::RectTransform>("fill", track->transform());
  auto* bar = track->AddComponent<ProgressBar>();
  bar->barFillArea = trackRect;
  bar->bar = fill->GetComponent<engine::RectTransform>();
  auto* text = scene().CreateGameObject<engine::RectTransform>("giftProgressText")->AddComponent<engine::Text>();
  engine::GameObject* button = scene().CreateGameObject("rewardedStarButton");
  manager->giftProgressBar = bar;
  manager->giftProgressText = text;
  manager->rewardedStarButton = button;
  manager->ShowRewardedVideoAds("star");
  harness.StepSeconds(1.05f);  // the advert ends: the reward is granted
  EXPECT_EQ(text->text, "5 / 10");
  EXPECT_FALSE(button->activeSelf());
  Step();
  // The callback reports 5 of 10; the bar first stands one step lower, at 0.4, then fills to 0.5.
  // The expected widths come from GetBarWidth, so the test does not depend on how a share becomes
  // a width.
  EXPECT_NEAR(bar->bar->sizeDelta().x, bar->GetBarWidth(0.4f), 1.0f);
  harness.StepSeconds(0.8f);
  EXPECT_NEAR(bar->bar->sizeDelta().x, bar->GetBarWidth(0.5f), 1.0f);
}

TEST_F(MeditationAdsManagerTest, ARewardedAdvertClosedEarlyGrantsNothing) {
  Start(R"({"initSeconds":0,"loadSeconds":0,"fillRate":1,"rewardedSeconds":15})");
  manager->ShowRewardedVideoAds("hint");
  harness.StepSeconds(3.0f);
  EXPECT_TRUE(engine::testing::Tap(harness, scene().Find(sdk::AdMediationSdk::kSkipButton)));
  // Runs on to 23 seconds, past the advert's full 15, so a reward granted late would be caught.
  harness.StepSeconds(20.0f);
  EXPECT_TRUE(granted.empty());
  EXPECT_EQ(engine::Prefs::GetInt("lastRewardedAdShown"), 0);
}

TEST_F(MeditationAdsManagerTest, EveryPaidImpressionIsReportedWithItsSixParametersInOrder) {
  // A single network and two equal revenue numbers make the source and the value known in advance.
  Start(R"({"initSeconds":0,"loadSeconds":0,"fillRate":1,"interstitialSeconds":1,"networks":["House"],
            "revenue":{"INTER":[0.25,0.25]}})");
  manager->ShowInterstitialAds();
  harness.StepSeconds(0.1f);
  bool found = false;
  for (const std::string& line :
       engine::testing::FileLines(harness.dataDir() + "/" + sdk::AppAnalyticsSdk::kJournalFile)) {
    if (line.find(R"("ad_format":"INTER")") == std::string::npos) continue;
    found = true;
    // One unbroken text up to the closing brace, so a missing, extra or reordered parameter fails.
    EXPECT_NE(line.find(R"("event":"ad_impression","parameters":{"ad_platform":"Mediation","ad_source":"House",)"
                        R"("ad_unit_name":"i","ad_format":"INTER","value":0.25,"currency":"USD"})"),
              std::string::npos)
        << line;
  }
  // Without this an empty journal would pass, as the loop would check nothing.
  EXPECT_TRUE(found);
}

TEST_F(MeditationAdsManagerTest, AnInterstitialWaitsForTheFingerToLift) {
  Start(kAlwaysFills);
  engine::GameObject* board = scene().CreateGameObject<engine::RectTransform>("board");
  board->GetComponent<engine::RectTransform>()->SetSizeDelta({4000, 4000});
  board->AddComponent<engine::Image>();
  engine::testing::PressAt(harness, board);
  manager->ShowInterstitialAds();
  // The advert has had time to load, so the held press is what delays it.
  harness.StepSeconds(0.5f);
  EXPECT_FALSE(mediation->isShowingFullScreenAd()) << "never in the middle of a gesture";
  engine::testing::ReleaseAt(harness, board);
  // One frame after the release is enough, and the request made during the press is not repeated.
  Step();
  EXPECT_TRUE(mediation->isShowingFullScreenAd());
}

}  // namespace
}  // namespace lumo::test
