// Places the home screen's panel (header and task rows) and its rewarded button around the
// room: below it in portrait windows, beside it where the window is wide enough.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "home/RoomStage.h"

class HomeLayout : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> screenRect;
  engine::Ref<engine::RectTransform> panel;
  engine::Ref<engine::RectTransform> rewardedButton;
  engine::Ref<RoomStage> stage;
  // Where the room stands: its centre's height in world units and its size.
  float roomCentreY = 1.8f;
  engine::Vector2 roomSize{5.4f, 4.2f};
  // Canvas units: the panel's width, the gap beside or under the room, the rewarded button's
  // place in portrait (from the bottom) and its gap under the panel beside the room.
  float panelWidth = 1020.0f;
  float gap = 40.0f;
  float rewardedBottom = 240.0f;
  float rewardedGap = 30.0f;

  bool beside() const { return beside_; }
  void Apply();

 protected:
  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  bool beside_ = false;
  engine::Vector2 lastSize_{-1.0f, -1.0f};
  float lastScale_ = -1.0f;
};
