// Builds the "quit_challenge" popup: leaving a running challenge asks first; quitting ends the run.
#pragma once

#include "scene/SceneParts.h"
#include "ui/PopupManager.h"

namespace lumo::pathgrid {

class QuitChallengePopupBuilder {
 public:
  static PopupManager::PopupInfo Build(SceneParts& parts);
};

}  // namespace lumo::pathgrid
