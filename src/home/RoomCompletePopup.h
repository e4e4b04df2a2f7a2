// The celebration of a finished room: a large copy of the room with all its furniture, a
// cheering crowd, and the button that moves on to the next room.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "ui/Popup.h"

class HomeScreen;

class RoomCompletePopup : public lumo::Popup {
 public:
  static constexpr const char* kCheerSound = "crowd-cheer";
  static constexpr float kRoomScale = 150.0f;
  static constexpr float kRoomHeightOffset = 170.0f;

  engine::Ref<HomeScreen> homeScreenRef;
  engine::Ref<engine::Canvas> parentCanvas;
  engine::Ref<engine::Transform> roomContainer;

  void OnShowing(const engine::Boxed& inData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ClearRoomContainer();
};
