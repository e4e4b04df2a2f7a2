// Stand-in of an app-analytics service: an asynchronous dependency check at start-up, then
// events with named parameters, written to analytics.jsonl in the data folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/SingletonComponent.h"
#include "sdk/DelayedAnswers.h"
#include "sdk/EventJournal.h"
#include "sdk/ServiceSettings.h"

namespace sdk {

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailableUpdating
};

// The status's name as the service reports it ("UnavailableMissing", …).
std::string DependencyStatusName(DependencyStatus status);

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double, int64_t> value;
};

class AppAnalyticsSdk : public engine::SingletonComponent<AppAnalyticsSdk> {
 public:
  static constexpr const char* kJournalFile = "analytics.jsonl";

  // "analytics" settings: "dependencyStatus" (a status name, "Available" by default) and
  // "checkSeconds" (how long the check takes, 0.3 by default).
  void Configure(const ServiceSettings& settings);

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  // The default app instance: events logged before it exists are still recorded, as the
  // real service queues them.
  AppAnalyticsSdk* DefaultInstance();
  bool hasDefaultInstance() const { return hasDefaultInstance_; }

  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});

 protected:
  void Update() override;

 private:
  DelayedAnswers answers_;
  EventJournal journal_{kJournalFile};
  DependencyStatus configuredStatus_ = DependencyStatus::Available;
  float checkSeconds_ = 0.3f;
  bool hasDefaultInstance_ = false;
};

}  // namespace sdk
