// The world-space holder of the home screen's room: scaled down, never up, so that a room of
// `roomWidth` world units fits across the main camera's view on narrow windows.
#pragma once

#include "engine/core/Behaviour.h"

class RoomStage : public engine::Behaviour {
 public:
  float roomWidth = 5.4f;
  // Share of the view's width the room may take.
  float widthShare = 0.96f;

  // The scale for a camera view `viewWidth` world units wide.
  float ScaleFor(float viewWidth) const;
  void Fit();

 protected:
  void Start() override { Fit(); }
  void Update() override { Fit(); }
};
