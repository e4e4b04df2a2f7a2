// Builds the "free_gift" popup: a gift of hints at the start of every tenth level, saying how many.
#pragma once

#include "scene/SceneParts.h"
#include "ui/PopupManager.h"

namespace lumo::pathgrid {

class FreeGiftPopupBuilder {
 public:
  static PopupManager::PopupInfo Build(SceneParts& parts);
};

}  // namespace lumo::pathgrid
