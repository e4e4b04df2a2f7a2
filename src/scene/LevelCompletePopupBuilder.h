// Builds the "level_complete" popup: title, star, players beaten, rank badge and bar, the
// game's progress, the two-star advert, and the next / replay / level-list / menu buttons.
#pragma once

#include "scene/SceneParts.h"
#include "ui/PopupManager.h"

namespace lumo::pathgrid {

class LevelCompletePopupBuilder {
 public:
  // Leaves the next button (whose label tells a bonus level) for the game manager and the
  // two-star button and rank bar for the advert manager in `parts`.
  static PopupManager::PopupInfo Build(SceneParts& parts);
};

}  // namespace lumo::pathgrid
