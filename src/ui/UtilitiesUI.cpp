// The UI half of Utilities: easing curves and the canvas an element draws on.
#include "services/Utilities.h"

#include "engine/ui/Canvas.h"

namespace lumo {

float Utilities::EaseIn(float t) { return t * t * t; }

float Utilities::EaseOut(float t) {
  const float u = 1.0f - t;
  return 1.0f - u * u * u;
}

engine::Canvas* Utilities::GetCanvas(engine::Transform* transform) {
  return transform ? engine::Canvas::Find(transform) : nullptr;
}

// Null for overlays, and for camera-mode canvases without a camera (they draw as overlays).
engine::Camera* Utilities::GetCanvasCamera(engine::Transform* transform) {
  engine::Canvas* canvas = GetCanvas(transform);
  return canvas ? canvas->eventCamera() : nullptr;
}

}  // namespace lumo
