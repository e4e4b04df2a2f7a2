// The outside services' stand-ins behave as the real ones do: answers come later in a frame,
// loads fail by the fill rate, a rewarded advert pays only when watched to its end, and
// nothing is recorded that the player declined.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/Shell.h"
#include "engine/ui/EventSystem.h"
#include "sdk/AdMediationSdk.h"
#include "sdk/AppAnalyticsSdk.h"
#include "sdk/AttributionSdk.h"
#include "sdk/ConsentSdk.h"
#include "sdk/ServiceSettings.h"

namespace lumo::test {
namespace {

using sdk::AdMediationSdk;
using sdk::ConsentStatus;

class ServiceStandInsTest : public engine::testing::SceneTest {
 protected:
  // Several tests tap buttons and adverts, and those taps need an event system in the scene.
  void SetUp() override { scene().CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>(); }

  // A service on its own object, configured by `settings` (JSON text of the merged file).
  template <class T>
  T* Make(const std::string& settings = "{}") {
    // The type's name only labels the object; tests reach it through the returned pointer. The
    // `template` keyword tells the parser that `<` opens a list of type arguments.
    T* service = scene().CreateGameObject(typeid(T).name())->template AddComponent<T>();
    // Uses the text as it stands, with no files merged in. Parsing throws on malformed JSON, so a
    // slip in a test's settings shows up at once, and the default "{}" sets nothing.
    service->Configure(sdk::ServiceSettings(nlohmann::json::parse(settings)));
    return service;
  }

  // Every caller sets `initSeconds` to 0, so a tenth of a second is enough for the start to
  // complete. A test with a longer start would fail the check below.
  AdMediationSdk* StartedAds(const std::string& settings) {
    AdMediationSdk* ads = Make<AdMediationSdk>(settings);
    ads->SetSdkKey("key");
    ads->InitializeSdk();
    harness.StepSeconds(0.1f);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(ads->IsInitialized());
    return ads;
  }

  // Null when there is no such object, which is how the tests see that a button is not on screen.
  engine::GameObject* Named(const char* name) { return scene().Find(name); }
};

TEST_F(ServiceStandInsTest, LoadsArriveAfterTheDelayAndFailByTheFillRate) {
  struct Case {
    const char* settings;
    bool loads;
  };
  // Fill rates of exactly 1 and 0 make the result certain, whatever random number is drawn.
  for (const Case& c : {Case{R"({"ads":{"initSeconds":0,"loadSeconds":1,"fillRate":1}})", true},
                        Case{R"({"ads":{"initSeconds":0,"loadSeconds":1,"fillRate":0}})", false}}) {
    SCOPED_TRACE(c.settings);
    AdMediationSdk* ads = StartedAds(c.settings);
    int loaded = 0, failed = 0, code = 0;
    ads->interstitial.onLoaded.AddListener([&](std::string, sdk::AdInfo) { ++loaded; });
    ads->interstitial.onLoadFailed.AddListener([&](std::string, sdk::AdError e) {
      ++failed;
      code = e.code;
    });
    ads->LoadInterstitial("unit");
    ads->LoadInterstitial("unit");  // a second request while loading changes nothing
    // 0.9 s is short of the 1 s load time; the next step brings the total to 1.1 s and past it.
    harness.StepSeconds(0.9f);
    EXPECT_EQ(loaded + failed, 0) << "nothing before the delay";
    harness.StepSeconds(0.2f);
    // One event although two loads were requested, so the second request neither queued another
    // load nor reported on its own.
    EXPECT_EQ(loaded, c.loads ? 1 : 0);
    EXPECT_EQ(failed, c.loads ? 0 : 1);
    EXPECT_EQ(ads->IsInterstitialReady("unit"), c.loads);
    if (!c.loads) EXPECT_EQ(code, AdMediationSdk::kNoFill);
    // The listeners refer to this round's counters, so the advert object goes, and a frame passes,
    // before those go out of scope.
    engine::Destroy(ads->gameObject());
    Step();
  }
}

TEST_F(ServiceStandInsTest, ARewardedAdvertPaysOnlyWhenWatchedToItsEnd) {
  for (bool watchToEnd : {true, false}) {
    SCOPED_TRACE(watchToEnd ? "watched" : "closed early");
    // The revenue is a range, so the test can only check its bounds. The other values leave chance
    // and waiting out of the load.
    AdMediationSdk* ads = StartedAds(R"({"ads":{"initSeconds":0,"loadSeconds":0,"fillRate":1,"rewardedSeconds":15,
                                        "revenue":{"REWARDED":[0.01,0.02]}}})");
    // Keeps the order of the events, compared as a whole below. Revenue is kept apart, so its
    // place in that order is left open.
    std::vector<std::string> calls;
    // Starts at zero, outside the range, so a revenue event that never comes fails the lower
    // bound.
    double revenue = 0.0;
    ads->rewarded.onDisplayed.AddListener([&](std::string, sdk::AdInfo) { calls.push_back("displayed"); });
    ads->rewarded.onRevenuePaid.AddListener([&](std::string, sdk::AdInfo i) { revenue = i.revenue; });
    ads->rewarded.onReceivedReward.AddListener(
        [&](std::string, sdk::AdReward, sdk::AdInfo) { calls.push_back("reward"); });
    ads->rewarded.onHidden.AddListener([&](std::string, sdk::AdInfo) { calls.push_back("hidden"); });
    ads->LoadRewardedAd("r");
    Step();
    ASSERT_TRUE(ads->IsRewardedAdReady("r"));
    ads->ShowRewardedAd("r");
    EXPECT_TRUE(ads->isShowingFullScreenAd());
    // No frame has been stepped since the call, so the revenue must be reported before
    // ShowRewardedAd returns.
    EXPECT_GE(revenue, 0.01);
    EXPECT_LE(revenue, 0.02);
    // 15.1 s is just past the advert's 15 s, and 5 s is well inside it.
    harness.StepSeconds(watchToEnd ? 15.1f : 5.0f);
    // Watched to the end it closes; before, only a skip that gives up the reward leads out.
    EXPECT_EQ(Named(AdMediationSdk::kCloseButton) != nullptr, watchToEnd);
    EXPECT_EQ(Named(AdMediationSdk::kSkipButton) != nullptr, !watchToEnd);
    const char* way = watchToEnd ? AdMediationSdk::kCloseButton : AdMediationSdk::kSkipButton;
    // Fatal, because the tap below needs a real object.
    ASSERT_NE(Named(way), nullptr) << "a rewarded advert never traps the player";
    EXPECT_TRUE(engine::testing::Tap(harness, Named(way)));
    Step();
    EXPECT_FALSE(ads->isShowingFullScreenAd());
    // The reward must come before the advert is hidden, and when the player skips it must not come
    // at all.
    const std::vector<std::string> expected = watchToEnd ? std::vector<std::string>{"displayed", "reward", "hidden"}
                                                         : std::vector<std::string>{"displayed", "hidden"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(ads->IsRewardedAdReady("r")) << "a shown advert is used up";
    engine::Destroy(ads->gameObject());
    Step();
  }
}

TEST_F(ServiceStandInsTest, AnInterstitialClosesOnlyAfterItsCountdownAndCountsCreativeTaps) {
  AdMediationSdk* ads = StartedAds(R"({"ads":{"initSeconds":0,"loadSeconds":0,"fillRate":1,"interstitialSeconds":5}})");
  int clicks = 0, hidden = 0;
  ads->interstitial.onClicked.AddListener([&](std::string, sdk::AdInfo) { ++clicks; });
  ads->interstitial.onHidden.AddListener([&](std::string, sdk::AdInfo) { ++hidden; });
  ads->LoadInterstitial("i");
  Step();
  ads->ShowInterstitial("i");
  Step();
  EXPECT_EQ(Named(AdMediationSdk::kCloseButton), nullptr) << "no way out before the countdown ends";
  ASSERT_NE(Named(AdMediationSdk::kCreativeName), nullptr);
  // Taps the picture while the countdown runs. It must count as a click and leave the advert open,
  // since the close button is still looked for below.
  EXPECT_TRUE(engine::testing::Tap(harness, Named(AdMediationSdk::kCreativeName)));
  EXPECT_EQ(clicks, 1);
  // Steps the full 5 s and a little more, counted from after the tap, so the countdown is over
  // whatever time the tap itself took.
  harness.StepSeconds(5.1f);
  ASSERT_NE(Named(AdMediationSdk::kCloseButton), nullptr);
  EXPECT_TRUE(engine::testing::Tap(harness, Named(AdMediationSdk::kCloseButton)));
  EXPECT_EQ(hidden, 1);
}

TEST_F(ServiceStandInsTest, ShowingAnAdvertThatIsNotLoadedFailsLater) {
  // Nothing is ever loaded, so the settings need only the start time.
  AdMediationSdk* ads = StartedAds(R"({"ads":{"initSeconds":0}})");
  int failed = 0;
  ads->interstitial.onDisplayFailed.AddListener([&](std::string, sdk::AdError, sdk::AdInfo) { ++failed; });
  ads->ShowInterstitial("nothing");
  EXPECT_EQ(failed, 0) << "callbacks never arrive inside the call";
  Step();
  EXPECT_EQ(failed, 1);
  // A failed show must not leave the full-screen state set, as no advert is there to close and
  // clear it.
  EXPECT_FALSE(ads->isShowingFullScreenAd());
}

TEST_F(ServiceStandInsTest, TheBannerIsAStripThatScreensMakeRoomFor) {
  AdMediationSdk* ads = StartedAds(R"({"ads":{"initSeconds":0,"loadSeconds":0.5,"fillRate":1,"bannerHeight":150}})");
  std::vector<bool> visibility;
  int clicks = 0;
  // Records each change, so the comparison at the end also catches a repeated or premature one.
  ads->onBannerVisibilityChanged.AddListener([&](bool v) { visibility.push_back(v); });
  ads->banner.onClicked.AddListener([&](std::string, sdk::AdInfo) { ++clicks; });
  ads->CreateBanner("b", sdk::AdPosition::BottomCenter);
  ads->ShowBanner("b");  // asked for before it loaded: it appears once it has
  // Still zero although ShowBanner was called: screens must not make room for a strip that isn't
  // there yet.
  EXPECT_EQ(ads->VisibleBannerHeight(), 0.0f);
  // 0.6 s is past the 0.5 s load time, and no second ShowBanner is needed.
  harness.StepSeconds(0.6f);
  EXPECT_EQ(ads->VisibleBannerHeight(), 150.0f);
  ASSERT_NE(Named("Strip"), nullptr);
  EXPECT_TRUE(engine::testing::Tap(harness, Named("Strip")));
  EXPECT_EQ(clicks, 1);
  ads->HideBanner("b");
  EXPECT_EQ(ads->VisibleBannerHeight(), 0.0f);
  // Exactly one appearance and one disappearance; the early ShowBanner must not have announced
  // anything.
  EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
}

TEST_F(ServiceStandInsTest, ConsentNoticeAtFirstStartThenTheStoredAnswer) {
  sdk::ConsentSdk* consent = Make<sdk::ConsentSdk>();
  bool ready = false;
  consent->Initialize({.apiKey = "k", .noticeId = "n"}, [&] { ready = true; });
  // Asked for straight after Initialize, before its callback has had a frame to arrive. Both must
  // have happened after the 0.3 s below.
  consent->SetupUi();
  harness.StepSeconds(0.3f);
  EXPECT_TRUE(ready);
  ASSERT_TRUE(consent->isNoticeShown());
  // An open notice is not an answer, so the status stays unknown until a button is tapped.
  EXPECT_EQ(consent->CurrentStatus(), ConsentStatus::Unknown);
  ASSERT_NE(Named(sdk::ConsentSdk::kDeclineButton), nullptr);
  EXPECT_TRUE(engine::testing::Tap(harness, Named(sdk::ConsentSdk::kDeclineButton)));
  Step();
  EXPECT_FALSE(consent->isNoticeShown());
  // Read through the class, not the instance: the answer has to outlast this component for a later
  // start to find it.
  EXPECT_EQ(sdk::ConsentSdk::StoredStatus(), ConsentStatus::Declined);
  consent->SetupUi();  // a later start: the answer stands
  EXPECT_FALSE(consent->isNoticeShown());
}

TEST_F(ServiceStandInsTest, ARunsAnswerReplacesTheNotice) {
  sdk::ConsentSdk* consent = Make<sdk::ConsentSdk>(R"({"consent":{"answer":"accept"}})");
  consent->SetupUi();
  Step();
  EXPECT_FALSE(consent->isNoticeShown());
  // The answer from the settings counts as the player's, with no notice shown and nothing tapped.
  EXPECT_EQ(consent->CurrentStatus(), ConsentStatus::Accepted);
}

// Recorded lines wait for the player's answer: an accept writes them, a decline drops them.
TEST_F(ServiceStandInsTest, AnalyticsRecordOnlyWhatConsentAllows) {
  for (ConsentStatus answer : {ConsentStatus::Accepted, ConsentStatus::Declined}) {
    // An answer kept from the first round would otherwise settle the second one before it begins.
    engine::Prefs::DeleteAll();
    sdk::ConsentSdk* consent = Make<sdk::ConsentSdk>();
    consent->SetupUi();
    sdk::AppAnalyticsSdk* analytics = Make<sdk::AppAnalyticsSdk>();
    const std::string path = harness.dataDir() + "/" + sdk::AppAnalyticsSdk::kJournalFile;
    // Both rounds use the same file. Lines written in the accepted round would break the check for
    // an empty journal in the declined one.
    engine::FileStorage::Delete(path);
    analytics->LogEvent("ad_impression",
                        {{"ad_platform", std::string("P")}, {"value", 0.5}, {"currency", std::string("USD")}});
    Step();
    // The file has just been deleted, so this also relies on FileLines giving no lines for a file
    // that doesn't exist.
    EXPECT_TRUE(engine::testing::FileLines(path).empty()) << "nothing is written before the answer";
    // Answers directly, without tapping the notice; only the effect on the recorded lines matters
    // here.
    consent->Answer(answer);
    Step();
    analytics->LogEvent("later");
    Step();
    const std::vector<std::string> lines = engine::testing::FileLines(path);
    if (answer == ConsentStatus::Declined) {
      EXPECT_TRUE(lines.empty());
    } else {
      // The held line and the later one, each written once and in the order they were logged.
      // Fatal, because both are indexed below.
      ASSERT_EQ(lines.size(), 2u);
      // Looks for a part of the line, so other fields may stand around it, but the parameters must
      // keep the order they were given in.
      EXPECT_NE(
          lines[0].find(R"("event":"ad_impression","parameters":{"ad_platform":"P","value":0.5,"currency":"USD"})"),
          std::string::npos)
          << lines[0];
      EXPECT_NE(lines[1].find(R"("event":"later")"), std::string::npos);
    }
    engine::Destroy(consent->gameObject());
    engine::Destroy(analytics->gameObject());
    Step();
  }
}

TEST_F(ServiceStandInsTest, ImpressionsAreMarkedNonPersonalisedAfterADecline) {
  sdk::ConsentSdk* consent = Make<sdk::ConsentSdk>();
  // Declined before the adverts start, so every impression in this test falls under the refusal.
  consent->Answer(ConsentStatus::Declined);
  AdMediationSdk* ads = StartedAds(R"({"ads":{"initSeconds":0,"loadSeconds":0,"fillRate":1}})");
  sdk::AttributionSdk* attribution = Make<sdk::AttributionSdk>();
  attribution->SubscribeToAdRevenue(*ads);
  // Starts as true, so only an event that carries false can make the check pass.
  bool personalised = true;
  ads->onAnyAdRevenuePaid.AddListener([&](sdk::AdInfo i) { personalised = i.personalised; });
  ads->LoadInterstitial("i");
  Step();
  ads->ShowInterstitial("i");
  EXPECT_FALSE(personalised);
  // Gives the attribution service a frame in which it could write, so that the empty journal means
  // something.
  Step();
  EXPECT_TRUE(engine::testing::FileLines(harness.dataDir() + "/" + sdk::AttributionSdk::kJournalFile).empty());
}

TEST_F(ServiceStandInsTest, SettingsMergeTheDataFolderOverrideOverTheContent) {
  const std::string content = harness.dataDir() + "/content.json";
  // `override` is a keyword only after a member function's declarator, so it is a legal variable
  // name here.
  const std::string override = harness.dataDir() + "/override.json";
  ASSERT_TRUE(engine::FileStorage::WriteAllText(content, R"({"ads":{"fillRate":0.9,"loadSeconds":1}})"));
  ASSERT_TRUE(engine::FileStorage::WriteAllText(override, R"({"ads":{"fillRate":0.25}})"));
  // Three layers, each laid over the one before: content, data folder, then the values given for
  // this run.
  sdk::ServiceSettings merged = sdk::ServiceSettings::Load(content, override, {{"consent", {{"answer", "decline"}}}});
  EXPECT_FLOAT_EQ(merged.Section("ads")["fillRate"].AsFloat(), 0.25f);
  // Only the content file has this key. It survives because the merge goes key by key; replacing
  // the whole "ads" object would lose it.
  EXPECT_EQ(merged.Section("ads")["loadSeconds"].AsInt(), 1);
  EXPECT_EQ(merged.Section("consent")["answer"].AsString(), "decline");

  // A broken override is ignored as a whole and logged, so the fill rate is the content's 0.9
  // again, not the earlier 0.25.
  ASSERT_TRUE(engine::FileStorage::WriteAllText(override, "{not json"));
  sdk::ServiceSettings kept = sdk::ServiceSettings::Load(content, override);
  EXPECT_FLOAT_EQ(kept.Section("ads")["fillRate"].AsFloat(), 0.9f);
  EXPECT_TRUE(harness.HasLog("is not a JSON object"));
}

}  // namespace
}  // namespace lumo::test
