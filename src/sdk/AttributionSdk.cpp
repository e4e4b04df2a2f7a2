// Attribution stand-in: connection, named events and impression revenue as JSON lines.
#include "sdk/AttributionSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/AdMediationSdk.h"

namespace sdk {

// Turns connection attempts, named events and advert revenue into journal entries, which Update
// flushes. Connect only schedules its outcome in answers_; Update ticks that queue with unscaled
// time, so no connection completes unless Update runs. The key and the store are read when the
// delay ends, so values set after Connect but before then still count.
void AttributionSdk::Configure(const ServiceSettings& settings) {
  const engine::Json section = settings.Section("attribution");
  if (section["connectSucceeds"].IsBool()) connectSucceeds_ = section["connectSucceeds"].AsBool();
  if (section["connectSeconds"].IsNumber()) connectSeconds_ = section["connectSeconds"].AsFloat();
}

AttributionSdk* AttributionSdk::GetInstance(const std::string& apiKey) {
  apiKey_ = apiKey;
  return this;
}

void AttributionSdk::SetAppStoreType(AppStoreType store) { store_ = store; }

void AttributionSdk::Connect() {
  ++connectCount_;
  answers_.After(connectSeconds_, [this] {
    // An empty key fails the connection even when the settings let it succeed, and a failed
    // attempt writes no "connect" entry.
    connected_ = connectSucceeds_ && !apiKey_.empty();
    if (!connected_) {
      engine::Log::Warning("[AttributionSdk] Could not connect");
      return;
    }
    nlohmann::ordered_json parameters;
    parameters["store"] = store_ == AppStoreType::GooglePlay ? "google_play" : "app_store";
    journal_.Write("connect", parameters);
  });
}

void AttributionSdk::SubscribeToAdRevenue(AdMediationSdk& ads) {
  // Asking again for the same service must not add a second listener, or each impression would be
  // written twice.
  if (subscribedTo_ == &ads) return;
  subscribedTo_ = &ads;
  ads.onAnyAdRevenuePaid.AddListener(engine::Handler<AdInfo>::Of(this, &AttributionSdk::RecordRevenue));
}

void AttributionSdk::RecordRevenue(AdInfo info) {
  nlohmann::ordered_json parameters;
  parameters["network"] = info.networkName;
  parameters["ad_unit"] = info.adUnitIdentifier;
  parameters["format"] = info.format;
  parameters["revenue"] = info.revenue;
  parameters["currency"] = "USD";
  journal_.Write("ad_revenue", parameters);
}

void AttributionSdk::SendEvent(const std::string& name) { journal_.Write(name); }

void AttributionSdk::Update() {
  answers_.Tick(engine::Time::unscaledDeltaTime());
  journal_.Flush();
}

}  // namespace sdk
