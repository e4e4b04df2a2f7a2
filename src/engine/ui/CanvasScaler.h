// Sets its canvas's scale factor: a constant one, or one that fits a reference resolution
// (the game's 1080 x 1920) to the screen by width, by height, or a blend of the two.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend (in log space) between fitting the width (0) and the height (1)
    Expand,              // the whole reference stays visible: the smaller of the two ratios
    Shrink,              // the reference fills the screen: the larger of the two ratios
  };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;
  // Used in ConstantPixelSize mode.
  float scaleFactor = 1.0f;

  // Canvas units per screen pixel's inverse: a 1080-wide reference on a 540-pixel screen gives 0.5.
  float ComputeScaleFactor(Vector2 screenSize) const;
};

}  // namespace engine
