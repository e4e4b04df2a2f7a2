// Builds the "reward_ad_granted" popup: thanks for watching, the reward is in.
#pragma once

#include "engine/core/Scene.h"
#include "ui/PopupManager.h"

namespace lumo::pathgrid {

class RewardAdGrantedPopupBuilder {
 public:
  static PopupManager::PopupInfo Build(engine::Scene& scene, engine::Transform* layer);
};

}  // namespace lumo::pathgrid
