// Scale factor of a canvas for a screen size.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Computes how many screen pixels one canvas unit covers, using the constant factor when the mode
// asks for it or a size is not positive.
float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f ||
      screen.x <= 0.0f || screen.y <= 0.0f) {
    return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  }
  float byWidth = screen.x / referenceResolution.x;
  float byHeight = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms treats halving and doubling as equal and opposite: ratios 2 and 0.5 at t =
  // 0.5 give 1, where a plain average gives 1.25.
  float logScale = std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * t;
  return std::exp2(logScale);
}

}  // namespace engine
