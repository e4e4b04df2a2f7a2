// Builds the "time_up" popup: the challenge clock ran out; the run's crowns and today's best.
#pragma once

#include "engine/core/Scene.h"
#include "ui/PopupManager.h"

namespace lumo::pathgrid {

class TimeUpPopupBuilder {
 public:
  static PopupManager::PopupInfo Build(engine::Scene& scene, engine::Transform* layer);
};

}  // namespace lumo::pathgrid
