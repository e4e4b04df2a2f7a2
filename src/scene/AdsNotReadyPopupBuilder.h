// Builds the "ads_not_ready" popup: no video is ready to watch yet.
#pragma once

#include "engine/core/Scene.h"
#include "ui/PopupManager.h"

namespace lumo::pathgrid {

class AdsNotReadyPopupBuilder {
 public:
  static PopupManager::PopupInfo Build(engine::Scene& scene, engine::Transform* layer);
};

}  // namespace lumo::pathgrid
