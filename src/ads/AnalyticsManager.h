// Sends the game's few business events (a rewarded advert watched, level milestones, a room
// completed) to the social app-events service and the attribution service, and starts both
// analytics services.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace sdk {
class AppAnalyticsSdk;
class AppEventsSdk;
class AttributionSdk;
}  // namespace sdk

class AnalyticsManager : public engine::Behaviour {
 public:
  // The last one created.
  static AnalyticsManager* instance();

  // Configuration: the services and the attribution service's API key.
  engine::Ref<sdk::AppAnalyticsSdk> appAnalytics;
  engine::Ref<sdk::AppEventsSdk> appEvents;
  engine::Ref<sdk::AttributionSdk> attribution;
  std::string attributionApiKey;

  void SendRewardedAdEvent();
  void SendAchieveLevel5Event();
  void SendAchieveLevel20Event(int level);
  void SendAchieveLevel30Event(int level);
  void SendAchieveLevel40Event(int level);
  void SendAchieveLevel50Event(int level);
  void SendAchieveLevel100Event(int level);
  void SendRoomCompleteEvent();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The social event first, then the attribution event.
  void Send(const char* socialEvent, const char* attributionEvent, const float* valueToSum = nullptr);
  void InitAppEvents();
};
