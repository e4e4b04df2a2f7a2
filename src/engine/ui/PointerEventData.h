// What a pointer handler is told: the pointer, where it is, where it was pressed, and which
// objects the gesture involves (weak handles, so a destroyed target just reads null).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class Camera;

struct PointerEventData {
  // Mouse is -1; touches count from 0.
  int pointerId = -1;
  // Screen pixels, origin at the bottom-left, y up.
  Vector2 position;
  // Movement since the previous event of this pointer.
  Vector2 delta;
  Vector2 pressPosition;

  // The object under the pointer now (topmost raycast target), or null.
  Ref<GameObject> pointerCurrentRaycast;
  // The object that took the press (its down handler), the object under the pointer at the
  // press, and the object receiving drags.
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  // The object the pointer is over (enter/exit bookkeeping).
  Ref<GameObject> pointerEnter;
  // The camera of the canvas that was hit at the press (null for overlay canvases): pass it to
  // RectTransformUtility::ScreenPointToLocalPointInRectangle.
  Ref<Camera> pressEventCamera;
  Ref<Camera> enterEventCamera;

  bool eligibleForClick = false;
  bool dragging = false;
  // Cleared by an IInitializePotentialDragHandler that wants drags from the first movement.
  bool useDragThreshold = true;
  int clickCount = 0;
  // Set by a handler that took the event (stops nothing; kept for parity with handlers that read it).
  bool used = false;
  void Use() { used = true; }
};

}  // namespace engine
