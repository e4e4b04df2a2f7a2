// Analytics manager: service start-up and the eight business events.
#include "ads/AnalyticsManager.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/AppAnalyticsSdk.h"
#include "sdk/AppEventsSdk.h"
#include "sdk/AttributionSdk.h"

namespace {

// Turns each business event into one message for the app-events service and one for the
// attribution service. Awake puts the newest manager in a function-local static, through which
// instance() hands it to callers. Start then brings up app analytics and app events independently
// of each other, while every public send method only picks a pair of event names for Send. A
// service that is not set is skipped.
engine::Ref<AnalyticsManager>& Instance() {
  static engine::Ref<AnalyticsManager> live;
  return live;
}

}  // namespace

AnalyticsManager* AnalyticsManager::instance() { return Instance().get(); }

void AnalyticsManager::Awake() { Instance() = engine::Ref<AnalyticsManager>(this); }

// Clears the slot only while it still holds this manager: if a later one took it in Awake,
// destroying the older one leaves the newer registered.
void AnalyticsManager::OnDestroy() {
  if (Instance().get() == this) Instance() = {};
}

void AnalyticsManager::Start() {
  if (appAnalytics) {
    appAnalytics->CheckAndFixDependenciesAsync([this](sdk::DependencyStatus status) {
      if (status == sdk::DependencyStatus::Available) {
        // Tested again because the answer may come after Start has returned.
        if (appAnalytics) appAnalytics->DefaultInstance();
      } else {
        engine::Log::Error("[AnalyticsManager] Could not resolve all analytics dependencies: " +
                           sdk::DependencyStatusName(status));
      }
    });
  }
  InitAppEvents();
}

void AnalyticsManager::InitAppEvents() {
  if (!appEvents) return;
  // A service that is already running is only activated; otherwise activation waits for Init's
  // callback.
  if (appEvents->IsInitialized()) {
    appEvents->ActivateApp();
    return;
  }
  appEvents->Init(
      [this] {
        if (appEvents && appEvents->IsInitialized())
          appEvents->ActivateApp();
        else
          engine::Log::Error("[AnalyticsManager] Failed to initialize the app events service");
      },
      // The game pauses while the service's own screen covers it.
      [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); });
}

// A null valueToSum becomes an empty optional, so an event without a number differs from one with
// 0. The number is copied out before Send returns, so callers may pass a local's address.
void AnalyticsManager::Send(const char* socialEvent, const char* attributionEvent, const float* valueToSum) {
  if (appEvents) appEvents->LogAppEvent(socialEvent, valueToSum ? std::optional<float>(*valueToSum) : std::nullopt);
  if (attribution) attribution->GetInstance(attributionApiKey)->SendEvent(attributionEvent);
}

void AnalyticsManager::SendRewardedAdEvent() { Send(sdk::AppEventsSdk::kInitiatedCheckout, "watched_rewarded_video"); }

void AnalyticsManager::SendAchieveLevel5Event() { Send(sdk::AppEventsSdk::kCompletedTutorial, "Level5_achieve"); }

// The level is sent as the event's number, 20 as 20.0. It is not compared with the milestone, so
// the caller decides when to send.
void AnalyticsManager::SendAchieveLevel20Event(int level) {
  const float value = static_cast<float>(level);
  Send(sdk::AppEventsSdk::kAchievedLevel, "Level20_achieve", &value);
}

void AnalyticsManager::SendAchieveLevel30Event(int level) {
  const float value = static_cast<float>(level);
  Send(sdk::AppEventsSdk::kAchievedLevel, "Level30_achieve", &value);
}

void AnalyticsManager::SendAchieveLevel40Event(int level) {
  const float value = static_cast<float>(level);
  Send(sdk::AppEventsSdk::kAchievedLevel, "Level40_achieve", &value);
}

void AnalyticsManager::SendAchieveLevel50Event(int level) {
  const float value = static_cast<float>(level);
  Send(sdk::AppEventsSdk::kAchievedLevel, "Level50_achieve", &value);
}

void AnalyticsManager::SendAchieveLevel100Event(int level) {
  const float value = static_cast<float>(level);
  Send(sdk::AppEventsSdk::kAchievedLevel, "Level100_achieve", &value);
}

void AnalyticsManager::SendRoomCompleteEvent() { Send(sdk::AppEventsSdk::kUnlockedAchievement, "room_complete"); }
