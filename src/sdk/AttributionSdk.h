// Stand-in of an install-attribution service: an instance per API key, connect, named events,
// and the advert revenue of every impression, written to attribution.jsonl.
#pragma once

#include <string>

#include "engine/core/SingletonComponent.h"
#include "sdk/DelayedAnswers.h"
#include "sdk/EventJournal.h"
#include "sdk/ServiceSettings.h"

namespace sdk {

class AdMediationSdk;
struct AdInfo;

enum class AppStoreType { GooglePlay, AppStore };

class AttributionSdk : public engine::SingletonComponent<AttributionSdk> {
 public:
  static constexpr const char* kJournalFile = "attribution.jsonl";

  // "attribution" settings: "connectSucceeds" (true by default), "connectSeconds" (0.4).
  void Configure(const ServiceSettings& settings);

  // The instance for `apiKey` (this stand-in serves one key at a time).
  AttributionSdk* GetInstance(const std::string& apiKey);
  void SetAppStoreType(AppStoreType store);
  void Connect();
  bool isConnected() const { return connected_; }
  int connectCount() const { return connectCount_; }
  // Records the revenue of every impression the advert service reports from now on (once per
  // advert service, however often it is asked).
  void SubscribeToAdRevenue(AdMediationSdk& ads);
  void SendEvent(const std::string& name);

 protected:
  void Update() override;

 private:
  void RecordRevenue(AdInfo info);

  DelayedAnswers answers_;
  EventJournal journal_{kJournalFile};
  std::string apiKey_;
  AppStoreType store_ = AppStoreType::GooglePlay;
  bool connectSucceeds_ = true;
  float connectSeconds_ = 0.4f;
  bool connected_ = false;
  int connectCount_ = 0;
  const AdMediationSdk* subscribedTo_ = nullptr;
};

}  // namespace sdk
