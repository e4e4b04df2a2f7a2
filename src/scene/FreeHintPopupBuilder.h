// Builds the "free_hint" popup: after two resets, a free hint for watching a short video.
#pragma once

#include "scene/SceneParts.h"
#include "ui/PopupManager.h"

namespace lumo::pathgrid {

class FreeHintPopupBuilder {
 public:
  static PopupManager::PopupInfo Build(SceneParts& parts);
};

}  // namespace lumo::pathgrid
