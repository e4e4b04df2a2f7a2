// Builds the "room_complete" popup: a room is finished; its button leads to the next one.
#include "scene/RoomCompletePopupBuilder.h"

#include "scene/PopupKit.h"

namespace lumo::pathgrid {

PopupManager::PopupInfo RoomCompletePopupBuilder::Build(engine::Scene& scene, engine::Transform* layer) {
  auto* popup = PopupKit::Create<Popup>(scene, layer, "room_complete", {PopupKit::kPanelWidth, 1100.0f});
  PopupKit::Title(scene, popup, "ROOM COMPLETE!");
  PopupKit::Body(scene, popup, "Every piece is in place. Your next room is waiting.", 200.0f, 160.0f);
  PopupKit::ClosesWith(PopupKit::MainButton(scene, popup, "nextRoomButton", "NEXT ROOM", 0.0f, 60.0f, 520.0f), popup,
                       "next_room");
  PopupKit::CloseButton(scene, popup);
  return PopupKit::Info("room_complete", popup);
}

}  // namespace lumo::pathgrid
