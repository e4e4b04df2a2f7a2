// Holds a strip along the window's top or bottom edge (a bar, or a notice under the top bar)
// and enlarges it in wide windows by the same measure as the menus' content column, so that
// its type reads in landscape as it does in portrait.
#pragma once

#include "engine/core/Behaviour.h"

namespace lumo::pathgrid {

class BarFit : public engine::Behaviour {
 public:
  // The width the menus are designed for, and the most a wide window enlarges them.
  static constexpr float kDesignWidth = 1000.0f;
  static constexpr float kMaxScale = 1.5f;
  // The enlargement of bars and columns in a canvas of this size: 1 in portrait.
  static float ScaleFor(float canvasWidth, float canvasHeight);

  // Configuration, in bar units (canvas units before the enlargement).
  bool top = true;
  float height = 140.0f;
  float width = 0.0f;   // 0: the whole width of the window
  float offset = 0.0f;  // from the edge

 protected:
  void Start() override { Update(); }
  void Update() override;

 private:
  float appliedWidth_ = -1.0f, appliedHeight_ = -1.0f;
};

}  // namespace lumo::pathgrid
