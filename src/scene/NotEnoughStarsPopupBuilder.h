// Builds the "not_enough_stars_currency" popup: the player cannot afford a home task yet.
#pragma once

#include "engine/core/Scene.h"
#include "ui/PopupManager.h"

namespace lumo::pathgrid {

class NotEnoughStarsPopupBuilder {
 public:
  static PopupManager::PopupInfo Build(engine::Scene& scene, engine::Transform* layer);
};

}  // namespace lumo::pathgrid
