// Builds the "room_complete" popup: a large copy of the finished room; its button leads to the
// next one.
#pragma once

#include "engine/core/Scene.h"
#include "ui/PopupManager.h"

class HomeScreen;

namespace lumo::pathgrid {

class RoomCompletePopupBuilder {
 public:
  // The popup copies the finished room from `homeScreen`'s rooms.
  static PopupManager::PopupInfo Build(engine::Scene& scene, engine::Transform* layer, HomeScreen* homeScreen);
};

}  // namespace lumo::pathgrid
