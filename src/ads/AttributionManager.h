// Connects the attribution service when the game starts and every time it comes back to the
// foreground, with the advert service's impression revenue.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace sdk {
class AdMediationSdk;
class AttributionSdk;
}  // namespace sdk

class AttributionManager : public engine::Behaviour {
 public:
  engine::Ref<sdk::AttributionSdk> attribution;
  engine::Ref<sdk::AdMediationSdk> adMediation;
  std::string apiKey;

  void AttributionConnect();

 protected:
  void Start() override { AttributionConnect(); }
  // Only a resume connects again, never a pause.
  void OnApplicationPause(bool paused) override {
    if (!paused) AttributionConnect();
  }
};
