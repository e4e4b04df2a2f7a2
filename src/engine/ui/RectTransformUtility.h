// Screen-point conversions for UI rectangles. Pass the canvas's camera for camera-mode
// canvases and null for overlays (whose world space is screen pixels).
#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // The point in the rectangle's local space (pivot at the origin) under `screenPoint`; false
  // when the rectangle's plane cannot be reached (a rectangle scaled to nothing).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
  // The world point on the rectangle's plane under `screenPoint`.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace engine
