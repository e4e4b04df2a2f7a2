// The world-space holder of the home screen's room: scaled down so that a room of `roomWidth`
// world units fits across the main camera's view on narrow windows, and up only as its layout asks.
#pragma once

#include "engine/core/Behaviour.h"

class RoomStage : public engine::Behaviour {
 public:
  float roomWidth = 5.4f;
  // Share of the view's width the room may take.
  float widthShare = 0.96f;
  // Growth asked by the screen's layout where a wide window has room to spare (1: none).
  float enlarge = 1.0f;

  // The scale for a camera view `viewWidth` world units wide, before the layout's growth.
  float ScaleFor(float viewWidth) const;
  void Fit();

 protected:
  void Start() override { Fit(); }
  void Update() override { Fit(); }
};
