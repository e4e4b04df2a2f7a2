// Social app-events stand-in: initialisation, activation and predefined events.
#include "sdk/AppEventsSdk.h"

#include "engine/core/Time.h"

namespace sdk {

// Runs a delayed start whose outcome comes from settings, and writes app events to a journal that
// Update flushes.
void AppEventsSdk::Configure(const ServiceSettings& settings) {
  const engine::Json section = settings.Section("app_events");
  if (section["initSucceeds"].IsBool()) initSucceeds_ = section["initSucceeds"].AsBool();
  if (section["initSeconds"].IsNumber()) initSeconds_ = section["initSeconds"].AsFloat();
}

void AppEventsSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
  onHideUnity_ = std::move(onHideUnity);
  // The callback runs on failure too, so callers must check IsInitialized; the flag is set first
  // for that.
  answers_.After(initSeconds_, [this, done = std::move(onInitComplete)] {
    initialized_ = initSucceeds_;
    if (done) done();
  });
}

void AppEventsSdk::ActivateApp() {
  // Before a successful start the activation is dropped, not queued; LogAppEvent has no such
  // check.
  if (initialized_) journal_.Write("activated_app");
}

void AppEventsSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum) {
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  if (valueToSum) parameters["valueToSum"] = *valueToSum;
  journal_.Write(name, parameters);
}

void AppEventsSdk::CoverGame(bool covered) {
  // Flipped, because the callback expects whether the game is shown.
  if (onHideUnity_) onHideUnity_(!covered);
}

void AppEventsSdk::Update() {
  answers_.Tick(engine::Time::unscaledDeltaTime());
  journal_.Flush();
}

}  // namespace sdk
