// App-analytics stand-in: dependency check, default instance, events as JSON lines.
#include "sdk/AppAnalyticsSdk.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sdk {
namespace {

// Answers a start-up check with a configured status after a delay and turns logged events into
// JSON for a journal, both driven by Update. The names are indexed by the enum's value, so their
// order must match DependencyStatus.
constexpr std::array<const char*, 5> kStatusNames = {"Available", "UnavailableDisabled", "UnavailableInvalid",
                                                     "UnavailableMissing", "UnavailableUpdating"};

}  // namespace

std::string DependencyStatusName(DependencyStatus status) { return kStatusNames[static_cast<size_t>(status)]; }

void AppAnalyticsSdk::Configure(const ServiceSettings& settings) {
  const engine::Json section = settings.Section("analytics");
  if (section["checkSeconds"].IsNumber()) checkSeconds_ = section["checkSeconds"].AsFloat();
  const std::string status = section["dependencyStatus"].AsString();
  if (status.empty()) return;
  // Finds the enum value by position: "UnavailableMissing" matches at index 3, which is cast back
  // to the enum.
  for (size_t i = 0; i < kStatusNames.size(); ++i) {
    if (status == kStatusNames[i]) {
      configuredStatus_ = static_cast<DependencyStatus>(i);
      return;
    }
  }
  engine::Log::Warning("[AppAnalyticsSdk] Unknown dependency status \"" + status + "\"; using Available");
}

void AppAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // The status is read when the delay ends, so a Configure in between still counts.
  answers_.After(checkSeconds_, [this, done = std::move(done)] {
    if (done) done(configuredStatus_);
  });
}

AppAnalyticsSdk* AppAnalyticsSdk::DefaultInstance() {
  hasDefaultInstance_ = true;
  return this;
}

void AppAnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  // Each value keeps its own type, text or number; a repeated name overwrites the earlier value.
  for (const AnalyticsParameter& p : parameters) std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
  journal_.Write(name, values);
}

void AppAnalyticsSdk::Update() {
  answers_.Tick(engine::Time::unscaledDeltaTime());
  journal_.Flush();
}

}  // namespace sdk
