// Places the home screen's panel (header and task rows) and its rewarded button around the
// room: below it in portrait windows; beside it where the window is wide enough, the room and
// panel then centred together between the bars and the panel enlarged as the bars are.
#pragma once

#include <functional>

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
  // The bars over and under the screen, in their own units, and how much they grow in a
  // canvas of a given size (1 when not set).
  float topBar = 140.0f;
  float bottomBar = 190.0f;
  std::function<float(float, float)> barScale;

  bool beside() const { return beside_; }
  void Apply();

 protected:
  void Start() override { Apply(); }
  void Update() override;

 private:
  bool beside_ = false;
  engine::Vector2 lastSize_{-1.0f, -1.0f};
  float lastScale_ = -1.0f;
  engine::Vector3 roomPosition_{0.0f, 1.8f, 0.0f};  // world units
  void PlaceRooms();
};
