// Builds the home-decoration screen, its room templates from the rooms' configuration (SVG
// pictures placed in room units), the world-space stage the room stands on, and the
// room in the room-complete popup.
#pragma once

#include <string>
#include <vector>

#include "home/RoomCatalogue.h"
#include "home/RoomTemplate.h"
#include "scene/MenuStyle.h"
#include "scene/SceneParts.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

class HomeScreen;
class RoomCompletePopup;

namespace lumo::pathgrid {

class HomeScreenBuilder {
 public:
  static constexpr const char* kTaskRowName = "TaskItem";
  static constexpr const char* kAddButtonName = "addFurnitureButton";

  // The screen goes under `screensParent` (a full-screen UI parent), the room stage at the
  // scene's root.
  static HomeScreen* Create(engine::Scene& scene, engine::Transform* screensParent, const RoomCatalogue& rooms,
                            const MenuStyle& menu, const std::string& contentRoot);
  // Once the bars and the effects exist: the screen keeps the top bar's star-currency counter
  // up to date instead of a counter of its own, so the two never disagree after a purchase,
  // and a finished room throws the game's confetti.
  static void Connect(const SceneParts& parts, HomeScreen* screen);
  // The room-complete popup's room: where the copy of the finished room stands, and the
  // screen whose rooms it copies.
  static void FillRoomCompletePopup(engine::Scene& scene, RoomCompletePopup* popup, HomeScreen* screen);
  // One template per room; pictures are drawn when a copy is first made.
  static std::vector<RoomTemplate> RoomTemplates(const RoomCatalogue& rooms, const std::string& contentRoot);
};

}  // namespace lumo::pathgrid
