// Builds the "rate_us" popup: the one-time question whether the player enjoys the game, leading to the store's rating.
#pragma once

#include "scene/SceneParts.h"
#include "ui/PopupManager.h"

namespace lumo::pathgrid {

class RateUsPopupBuilder {
 public:
  static PopupManager::PopupInfo Build(SceneParts& parts);
};

}  // namespace lumo::pathgrid
