// Builds the "room_complete" popup: a large copy of the finished room; its button leads to the
// next one.
#include "scene/RoomCompletePopupBuilder.h"

#include "home/RoomCompletePopup.h"
#include "scene/HomeScreenBuilder.h"
#include "scene/PopupKit.h"

namespace lumo::pathgrid {

PopupManager::PopupInfo RoomCompletePopupBuilder::Build(engine::Scene& scene, engine::Transform* layer,
                                                        HomeScreen* homeScreen) {
  auto* popup = PopupKit::Create<RoomCompletePopup>(scene, layer, "room_complete", {PopupKit::kPanelWidth, 1100.0f});
  PopupKit::Title(scene, popup, "ROOM COMPLETE!");
  HomeScreenBuilder::FillRoomCompletePopup(scene, popup, homeScreen);
  PopupKit::ClosesWith(PopupKit::MainButton(scene, popup, "nextRoomButton", "NEXT ROOM", 0.0f, 60.0f, 520.0f), popup,
                       "next_room");
  PopupKit::CloseButton(scene, popup);
  return PopupKit::Info("room_complete", popup);
}

}  // namespace lumo::pathgrid
