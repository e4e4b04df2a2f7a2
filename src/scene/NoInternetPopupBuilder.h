// Builds the "no_internet" popup: the player needs a connection for what they asked.
#pragma once

#include "engine/core/Scene.h"
#include "ui/PopupManager.h"

namespace lumo::pathgrid {

class NoInternetPopupBuilder {
 public:
  static PopupManager::PopupInfo Build(engine::Scene& scene, engine::Transform* layer);
};

}  // namespace lumo::pathgrid
