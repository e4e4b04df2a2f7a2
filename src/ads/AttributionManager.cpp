// Attribution manager: one connect per start and per resume.
#include "ads/AttributionManager.h"

#include "sdk/AdMediationSdk.h"
#include "sdk/AttributionSdk.h"

void AttributionManager::AttributionConnect() {
  if (!attribution) return;
  sdk::AttributionSdk* service = attribution->GetInstance(apiKey);
  service->SetAppStoreType(sdk::AppStoreType::GooglePlay);
  service->Connect();
  if (adMediation) service->SubscribeToAdRevenue(*adMediation);
}
