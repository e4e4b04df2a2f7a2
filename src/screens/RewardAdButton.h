// A button that gives hints for a watched video: configuration binds the advert's reward to
// OnRewardAdGranted, which hands the hints over and says so.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
}

class RewardAdButton : public engine::Behaviour {
 public:
  static constexpr const char* kGrantedPopup = "reward_ad_granted";

  int32_t hintsToReward = 1;

  engine::Button* Button() const;
  void OnClick();
  void OnRewardAdGranted();

  void Awake() override;
};
