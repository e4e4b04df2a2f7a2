// Consent manager: initialise with the key and notice id, then the service's interface.
#include "ads/CMPManager.h"

#include "sdk/ConsentSdk.h"

void CMPManager::Start() {
  InitConsent();
  if (consent) consent->SetupUi();
}

void CMPManager::InitConsent() {
  if (!consent) return;
  sdk::ConsentParameters parameters;  // no local or remote configuration, no language, no TV
  parameters.apiKey = apiKey;
  parameters.noticeId = noticeId;
  consent->Initialize(parameters, [] {});
}
