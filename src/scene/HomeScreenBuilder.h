// Builds the home-decoration screen, its room templates from the rooms' configuration (SVG
// pictures placed in room units), the world-space stage the room stands on, and the
// room-complete popup's content.
#pragma once

#include <string>
#include <vector>

#include "home/RoomCatalogue.h"
#include "home/RoomTemplate.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

class HomeScreen;
class RoomCompletePopup;

namespace lumo::pathgrid {

struct HomeParts {
  HomeScreen* screen = nullptr;
  RoomCompletePopup* roomCompletePopup = nullptr;
};

class HomeScreenBuilder {
 public:
  static constexpr const char* kTaskRowName = "TaskItem";
  static constexpr const char* kAddButtonName = "addFurnitureButton";
  static constexpr const char* kNextRoomButtonName = "nextRoomButton";

  // The screen goes under `screensParent` (a full-screen UI parent), the popup under
  // `popupsParent`, the room stage at the scene's root.
  static HomeParts Create(engine::Scene& scene, engine::Transform* screensParent, engine::Transform* popupsParent,
                          const RoomCatalogue& rooms, const std::string& contentRoot);
  // One template per room; pictures are drawn when a copy is first made.
  static std::vector<RoomTemplate> RoomTemplates(const RoomCatalogue& rooms, const std::string& contentRoot);
};

}  // namespace lumo::pathgrid
