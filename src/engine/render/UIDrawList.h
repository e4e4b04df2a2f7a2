// Every visible UI graphic of a scene in drawing order, with what a renderer needs besides the
// graphic itself (combined canvas-group state, the clip rectangle, the canvas and its camera).
// The EventSystem walks the same list backwards to find the topmost graphic under a pointer.
// Kept between frames: see Build.
#pragma once

#include <vector>

#include "engine/core/Rect.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class RectTransform;
class Scene;

struct UIDrawItem {
  // What a renderer makes of the graphic, settled when the list is rebuilt.
  enum class Kind { Image, Text, Other };

  Graphic* graphic = nullptr;
  Kind kind = Kind::Other;
  RectTransform* rectTransform = nullptr;  // the graphic's, or null when its object has a plain one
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
  // The list is kept with the scene and walked again only after a change of hierarchy,
  // activity, components or a canvas's overrideSorting; the returned list and its pointers are
  // valid until the next Build or the next such change.
  static const std::vector<UIDrawItem>& Build(const Scene& scene);
  // The same list from a fresh walk, leaving the kept one alone (to check the kept one).
  static std::vector<UIDrawItem> BuildFresh(const Scene& scene);
};

}  // namespace engine
