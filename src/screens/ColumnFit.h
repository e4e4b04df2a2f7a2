// Keeps a screen's content column centred between the bars and, in a wide window, enlarges
// it (its list then scrolls through a shorter view), so that type read in landscape as it
// does in portrait instead of shrinking with the window's height.
#pragma once

#include "engine/core/Behaviour.h"

namespace lumo::pathgrid {

class ColumnFit : public engine::Behaviour {
 public:
  // Configuration, in canvas units.
  float width = 1000.0f;
  float topInset = 0.0f;
  float bottomInset = 0.0f;
  // Room kept for the bars at the window's edges, in bar units: the bars grow in wide windows.
  float topBar = 0.0f;
  float bottomBar = 0.0f;
  float maxScale = 1.5f;
  // The enlargement for a parent of this size: 1 in portrait, growing with the spare width.
  static float ScaleFor(float parentWidth, float parentHeight, float width, float maxScale);

 protected:
  void Start() override { Update(); }
  void Update() override;

 private:
  float appliedWidth_ = -1.0f, appliedHeight_ = -1.0f;
};

}  // namespace lumo::pathgrid
