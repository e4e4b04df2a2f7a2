// Builds the notices of problems the player can still act on: "storage_unavailable" (the data
// folder cannot be written) and "level_unavailable" (the level file to play cannot be played).
#pragma once

#include <string>

#include "ui/PopupManager.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace lumo::pathgrid {

class NoticePopupBuilder {
 public:
  static constexpr const char* kStorageUnavailable = "storage_unavailable";
  static constexpr const char* kLevelUnavailable = "level_unavailable";

  static PopupManager::PopupInfo Build(engine::Scene& scene, engine::Transform* layer, const std::string& id,
                                       const std::string& title);
};

}  // namespace lumo::pathgrid
