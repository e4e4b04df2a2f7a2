// Every visible UI graphic of a scene in drawing order, with what a renderer needs besides the
// graphic itself (combined canvas-group state, the clip rectangle, the canvas and its camera).
// The EventSystem walks the same list backwards to find the topmost graphic under a pointer.
#pragma once

#include <vector>

#include "engine/core/Rect.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class Scene;

struct UIDrawItem {
  Graphic* graphic = nullptr;
  // The canvas that decides the order (the root, or a nested one with overrideSorting).
  Canvas* canvas = nullptr;
  // Null for overlay canvases (world space = screen pixels).
  Camera* camera = nullptr;
  int sortingOrder = 0;
  // Combined canvas groups above the graphic.
  float groupAlpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // World-space clip rectangle of the RectMask2Ds above, when there is one.
  bool clipped = false;
  Rect clipRect;
};

class UIDrawList {
 public:
  // Camera canvases first, then overlays (drawn over the world); within each, by sorting order
  // and then by discovery; within a canvas, hierarchy order (a later sibling draws on top).
  // The pointers are valid until objects are created or destroyed.
  static std::vector<UIDrawItem> Build(const Scene& scene);
};

}  // namespace engine
