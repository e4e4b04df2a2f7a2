// Gestures for tests: each helper queues pointer events the way a back end would and steps
// one frame per event, so handlers run in the frame's platform-events step as in the game.
// Screen points are pixels from the bottom-left (see engine/Input.h). Mouse is -1, touches 0+.
#pragma once

#include <vector>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace engine::testing {

class Harness;

constexpr int kMouse = -1;
constexpr int kTouch = 0;

void PointerDown(Harness& harness, int pointerId, Vector2 screen);
void PointerMove(Harness& harness, int pointerId, Vector2 screen);
void PointerUp(Harness& harness, int pointerId, Vector2 screen);
// Down at `from`, `steps` moves on the straight line to `to`, up at `to`.
void Drag(Harness& harness, int pointerId, Vector2 from, Vector2 to, int steps = 8);
// Down at the first point, a move to each following one, up at the last.
void Gesture(Harness& harness, int pointerId, const std::vector<Vector2>& path);

// Screen point of the centre of a UI element (through its canvas's camera, if any).
Vector2 ScreenCenterOf(const RectTransform* rect);
// The same for a point given in the element's local space (pivot at the origin).
Vector2 ScreenPointOf(const RectTransform* rect, Vector2 local);
// Whether the element (or something inside it) is the topmost raycast target at its centre:
// what a player would touch there.
bool IsTouchableAtCenter(const GameObject* element);

// Down and up at the element's centre with the mouse (Click) or a touch (Tap). They return
// IsTouchableAtCenter as it was before the press, so a test can assert the press reached it.
bool Click(Harness& harness, const GameObject* element);
bool Tap(Harness& harness, const GameObject* element);
// Down at the element's centre, and up there (a press that stays on the element).
void PressAt(Harness& harness, const GameObject* element, int pointerId = kTouch);
void ReleaseAt(Harness& harness, const GameObject* element, int pointerId = kTouch);

}  // namespace engine::testing
