// Stand-in of a social network's app-events service: initialise (with a callback when done and
// one when its own interface covers or uncovers the game), activate the app, and log its
// predefined events with an optional value to sum, written to app_events.jsonl.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/SingletonComponent.h"
#include "sdk/DelayedAnswers.h"
#include "sdk/EventJournal.h"
#include "sdk/ServiceSettings.h"

namespace sdk {

class AppEventsSdk : public engine::SingletonComponent<AppEventsSdk> {
 public:
  static constexpr const char* kJournalFile = "app_events.jsonl";
  // The service's predefined events.
  static constexpr const char* kInitiatedCheckout = "initiated_checkout";
  static constexpr const char* kCompletedTutorial = "completed_tutorial";
  static constexpr const char* kAchievedLevel = "achieved_level";
  static constexpr const char* kUnlockedAchievement = "unlocked_achievement";

  // "app_events" settings: "initSucceeds" (true by default), "initSeconds" (0.5 by default).
  void Configure(const ServiceSettings& settings);

  bool IsInitialized() const { return initialized_; }
  // `onHideUnity(isGameShown)`: false while the service's own screen covers the game.
  void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity);
  void ActivateApp();
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt);

  // What the service does when its own screen (a login, a share sheet) opens or closes.
  void CoverGame(bool covered);

 protected:
  void Update() override;

 private:
  DelayedAnswers answers_;
  EventJournal journal_{kJournalFile};
  std::function<void(bool)> onHideUnity_;
  bool initSucceeds_ = true;
  float initSeconds_ = 0.5f;
  bool initialized_ = false;
};

}  // namespace sdk
