// Test gestures through the input queue.
#include "engine/testing/PointerHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::testing {

namespace {

// Drives the engine's real pointer path from a test, through the input queue rather than by
// calling handlers directly. Helpers that take an element first turn it into a screen point using
// up-to-date canvas layout, then send events there. Every event costs a frame of scene time, so a
// press and release advances the scene by two frames and a drag with 8 steps by ten.
void Send(Harness& harness, int pointerId, Input::PointerPhase phase, Vector2 screen) {
  Input::QueuePointer(pointerId, phase, screen);
  harness.Step();
}

const RectTransform* RectOf(const GameObject* element) {
  return element ? dynamic_cast<const RectTransform*>(element->transform()) : nullptr;
}

}  // namespace

void PointerDown(Harness& h, int id, Vector2 screen) { Send(h, id, Input::PointerPhase::Down, screen); }
void PointerMove(Harness& h, int id, Vector2 screen) { Send(h, id, Input::PointerPhase::Move, screen); }
void PointerUp(Harness& h, int id, Vector2 screen) { Send(h, id, Input::PointerPhase::Up, screen); }

void Drag(Harness& h, int id, Vector2 from, Vector2 to, int steps) {
  PointerDown(h, id, from);
  // The count starts at 1 because the down already stands at `from`, and the last move lands
  // exactly on `to`. With 4 steps from x = 0 to x = 100 the moves go to 25, 50, 75 and 100. With 0
  // steps the loop and its division are skipped.
  for (int i = 1; i <= steps; ++i) PointerMove(h, id, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / steps));
  PointerUp(h, id, to);
}

void Gesture(Harness& h, int id, const std::vector<Vector2>& path) {
  if (path.empty()) return;
  PointerDown(h, id, path.front());
  for (size_t i = 1; i < path.size(); ++i) PointerMove(h, id, path[i]);
  PointerUp(h, id, path.back());
}

Vector2 ScreenPointOf(const RectTransform* rect, Vector2 local) {
  if (!rect) return Vector2::zero();
  // Canvases and changed layouts are brought up to date first; otherwise the point would come from
  // where the element stood before the latest change.
  Canvas::UpdateCanvases();
  Canvas* canvas = Canvas::Find(rect);
  Vector3 world = rect->TransformPoint(Vector3(local));
  return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, world);
}

Vector2 ScreenCenterOf(const RectTransform* rect) {
  return rect ? ScreenPointOf(rect, rect->rect().center()) : Vector2();
}

bool IsTouchableAtCenter(const GameObject* element) {
  const RectTransform* rect = RectOf(element);
  // Creates an event system in the current scene when it has none, so null here means there is no
  // current scene.
  EventSystem* events = EventSystem::current();
  if (!rect || !events) return false;
  auto hit = events->Raycast(ScreenCenterOf(rect));
  if (!hit) return false;
  // The hit may be a child, such as a label inside a button, so the walk goes up from it until it
  // meets the element.
  for (Transform* t = hit->gameObject->transform(); t; t = t->parent()) {
    if (t->gameObject() == element) return true;
  }
  return false;
}

namespace {
bool PressAndRelease(Harness& h, const GameObject* element, int id) {
  bool touchable = IsTouchableAtCenter(element);
  // The point is worked out once, so the up lands where the down did even if the press moves the
  // element.
  Vector2 at = ScreenCenterOf(RectOf(element));
  PointerDown(h, id, at);
  PointerUp(h, id, at);
  return touchable;
}
}  // namespace

bool Click(Harness& h, const GameObject* element) { return PressAndRelease(h, element, kMouse); }
bool Tap(Harness& h, const GameObject* element) { return PressAndRelease(h, element, kTouch); }

void PressAt(Harness& h, const GameObject* element, int id) { PointerDown(h, id, ScreenCenterOf(RectOf(element))); }
void ReleaseAt(Harness& h, const GameObject* element, int id) { PointerUp(h, id, ScreenCenterOf(RectOf(element))); }

}  // namespace engine::testing
