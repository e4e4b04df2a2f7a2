// The analytics, attribution and consent managers: every business event reaches the social
// service first and then the attribution service; start-up failures only write a log line;
// attribution connects at start and on every resume.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ads/AnalyticsManager.h"
#include "ads/AttributionManager.h"
#include "ads/CMPManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/Shell.h"
#include "sdk/AppAnalyticsSdk.h"
#include "sdk/AppEventsSdk.h"
#include "sdk/AttributionSdk.h"
#include "sdk/ConsentSdk.h"

namespace lumo::test {
namespace {

// Runs three managers against service objects and reads the outcome from journal files, the log,
// counters and flags. Service creates and configures one service on an object of its own; Manager
// makes three of them and hands them to an AnalyticsManager. Fields and settings are given before
// the first step, because managers and services start as frames run. The attribution and consent
// tests build their own manager and leave the fixture's pointers null.
class AnalyticsManagerTest : public engine::testing::SceneTest {
 protected:
  template <class T>
  T* Service(const std::string& settings = "{}") {
    T* s = scene().CreateGameObject("service")->template AddComponent<T>();
    s->Configure(sdk::ServiceSettings(nlohmann::json::parse(settings)));
    return s;
  }

  // The same settings go to all three services, so one JSON object can carry a section for each,
  // as the start-up failure test does.
  AnalyticsManager* Manager(const std::string& settings = "{}") {
    appAnalytics = Service<sdk::AppAnalyticsSdk>(settings);
    appEvents = Service<sdk::AppEventsSdk>(settings);
    attribution = Service<sdk::AttributionSdk>(settings);
    auto* m = scene().CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    m->appAnalytics = appAnalytics;
    m->appEvents = appEvents;
    m->attribution = attribution;
    m->attributionApiKey = "KEY";
    return m;
  }

  std::string Journal(const char* file) const { return harness.dataDir() + "/" + file; }

  sdk::AppAnalyticsSdk* appAnalytics = nullptr;
  sdk::AppEventsSdk* appEvents = nullptr;
  sdk::AttributionSdk* attribution = nullptr;
};

TEST_F(AnalyticsManagerTest, EachEventGoesToTheSocialServiceThenToAttribution) {
  struct Case {
    std::function<void(AnalyticsManager&)> send;
    const char* social;  // the line's event and parameters
    const char* attributionEvent;
  };
  // One manager sends them all, so each case adds a line to both journals. The five events from
  // level 20 up share one social name and differ by valueToSum, while attribution gets a name for
  // each level.
  const std::vector<Case> cases = {
      {[](AnalyticsManager& m) { m.SendRewardedAdEvent(); }, R"("initiated_checkout","parameters":{})",
       "watched_rewarded_video"},
      {[](AnalyticsManager& m) { m.SendAchieveLevel5Event(); }, R"("completed_tutorial","parameters":{})",
       "Level5_achieve"},
      {[](AnalyticsManager& m) { m.SendAchieveLevel20Event(20); },
       R"("achieved_level","parameters":{"valueToSum":20.0})", "Level20_achieve"},
      {[](AnalyticsManager& m) { m.SendAchieveLevel30Event(30); },
       R"("achieved_level","parameters":{"valueToSum":30.0})", "Level30_achieve"},
      {[](AnalyticsManager& m) { m.SendAchieveLevel40Event(40); },
       R"("achieved_level","parameters":{"valueToSum":40.0})", "Level40_achieve"},
      {[](AnalyticsManager& m) { m.SendAchieveLevel50Event(50); },
       R"("achieved_level","parameters":{"valueToSum":50.0})", "Level50_achieve"},
      {[](AnalyticsManager& m) { m.SendAchieveLevel100Event(100); },
       R"("achieved_level","parameters":{"valueToSum":100.0})", "Level100_achieve"},
      {[](AnalyticsManager& m) { m.SendRoomCompleteEvent(); }, R"("unlocked_achievement","parameters":{})",
       "room_complete"},
  };
  AnalyticsManager* manager = Manager();
  harness.StepSeconds(1.0f);  // the services have started
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].send(*manager);
    const std::vector<std::string> social = engine::testing::FileLines(Journal(sdk::AppEventsSdk::kJournalFile));
    const std::vector<std::string> attributed = engine::testing::FileLines(Journal(sdk::AttributionSdk::kJournalFile));
    // Asserted, since back() on an empty list is undefined. The social journal holds one line more
    // than the events sent: 2 after the first case, 9 after the eighth.
    ASSERT_EQ(social.size(), i + 2) << "activation, then one line per event";
    EXPECT_NE(social.back().find(std::string(R"("event":)") + cases[i].social), std::string::npos) << social.back();
    ASSERT_EQ(attributed.size(), i + 1);
    // The closing quote makes the whole name match, so a longer name with the same beginning
    // fails.
    EXPECT_NE(attributed.back().find(std::string(R"("event":")") + cases[i].attributionEvent + "\""), std::string::npos)
        << attributed.back();
  }
}

TEST_F(AnalyticsManagerTest, StartUpFailuresOnlyWriteALogLine) {
  // Both services are made to fail in one run; the returned manager is not needed, as the fixture
  // keeps the service pointers.
  Manager(R"({"analytics":{"dependencyStatus":"UnavailableMissing"},"app_events":{"initSucceeds":false}})");
  harness.StepSeconds(1.0f);
  EXPECT_TRUE(harness.HasLog("Could not resolve all analytics dependencies: UnavailableMissing"));
  EXPECT_TRUE(harness.HasLog("Failed to initialize the app events service"));
  EXPECT_FALSE(appAnalytics->hasDefaultInstance());
}

TEST_F(AnalyticsManagerTest, TheGamePausesWhileTheSocialServiceCoversIt) {
  Manager();
  // Lets the manager and the services start before the cover is reported.
  harness.StepSeconds(1.0f);
  appEvents->CoverGame(true);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  appEvents->CoverGame(false);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AnalyticsManagerTest, AttributionConnectsAtStartAndOnEveryResumeButNotOnPause) {
  auto* service = Service<sdk::AttributionSdk>();
  auto* manager = scene().CreateGameObject("AttributionManager")->AddComponent<AttributionManager>();
  manager->attribution = service;
  manager->apiKey = "KEY";
  // One frame is enough for the first connect; the service and the key must be set before it.
  Step();
  EXPECT_EQ(service->connectCount(), 1);
  harness.engine().SendPause(true);
  EXPECT_EQ(service->connectCount(), 1);
  // Only the resume adds a connect, which takes the count from 1 to 2.
  harness.engine().SendPause(false);
  EXPECT_EQ(service->connectCount(), 2);
  // connectCount is checked right after each call, whereas isConnected is read only once the
  // connection has had time to finish.
  harness.StepSeconds(0.5f);
  EXPECT_TRUE(service->isConnected());
}

TEST_F(AnalyticsManagerTest, ConsentStartsWithTheKeysAndShowsItsNotice) {
  auto* consent = Service<sdk::ConsentSdk>();
  auto* manager = scene().CreateGameObject("CMPManager")->AddComponent<CMPManager>();
  manager->consent = consent;
  manager->apiKey = "00000000-0000-4000-8000-000000000000";
  manager->noticeId = "AbCd1234";
  // The keys are assigned before this frame, because the manager passes them on when it starts.
  Step();
  EXPECT_EQ(consent->parameters().apiKey, manager->apiKey);
  EXPECT_EQ(consent->parameters().noticeId, "AbCd1234");
  EXPECT_TRUE(consent->parameters().remoteConfigurationUrl.empty());
  EXPECT_TRUE(consent->isNoticeShown());
}

}  // namespace
}  // namespace lumo::test
