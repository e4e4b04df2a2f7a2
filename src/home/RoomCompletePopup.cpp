// The celebration of a finished room: a large copy of the room with all its furniture, a
// cheering crowd, and the button that moves on to the next room.
#include "home/RoomCompletePopup.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "home/HomeScreen.h"
#include "home/Room.h"
#include "services/SoundManager.h"

// Switches the parent canvas to camera rendering while the popup is enabled; OnDisable sets it
// back to overlay, so the two must stay paired.
void RoomCompletePopup::OnEnable() {
  Popup::OnEnable();
  if (parentCanvas) parentCanvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
}

void RoomCompletePopup::OnDisable() {
  if (parentCanvas) parentCanvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
  // Removes the room copy on closing, so that it does not linger in the container until the next
  // showing.
  ClearRoomContainer();
  if (auto* sounds = lumo::SoundManager::Instance()) sounds->Stop(kCheerSound);
  Popup::OnDisable();
}

void RoomCompletePopup::OnShowing(const engine::Boxed& inData) {
  Popup::OnShowing(inData);
  // Clears again before adding, so that showing the popup twice without a disable in between does
  // not stack two copies.
  ClearRoomContainer();
  // The first argument must hold exactly an int, as any_cast would throw on another type. Missing
  // or differently typed data becomes -1, which the range check below turns into a warning.
  const int index = !inData.empty() && inData[0].type() == typeid(int) ? std::any_cast<int>(inData[0]) : -1;
  if (!homeScreenRef || !roomContainer || index < 0 || index >= static_cast<int>(homeScreenRef->rooms.size())) {
    engine::Log::Warning("[RoomCompletePopup] No room to show for index " + std::to_string(index));
  } else if (engine::GameObject* copy =
                 homeScreenRef->rooms[static_cast<size_t>(index)].prefab.Instantiate(roomContainer.get())) {
    copy->transform()->SetLocalScale({kRoomScale, kRoomScale, kRoomScale});
    copy->transform()->SetLocalPosition({0.0f, kRoomHeightOffset, 0.0f});
    // Switches on the furniture of every group, whatever the saved progress says.
    if (Room* room = copy->GetComponent<Room>()) room->ShowAllGroups();
  }
  // Reached with or without a room, so the cheer plays even after the warning.
  if (auto* sounds = lumo::SoundManager::Instance()) sounds->Play(kCheerSound);
}

void RoomCompletePopup::ClearRoomContainer() {
  if (!roomContainer) return;
  // The children are collected first because detaching them changes childCount and the positions
  // GetChild uses; detaching inside the first loop would skip some.
  std::vector<engine::GameObject*> children;
  for (int i = 0; i < roomContainer->childCount(); ++i) children.push_back(roomContainer->GetChild(i)->gameObject());
  for (engine::GameObject* child : children) {
    child->SetActive(false);
    // Detached before Destroy, so the container no longer holds the old copy when a new one is
    // added.
    child->transform()->SetParent(nullptr, false);
    engine::Destroy(child);
  }
}
