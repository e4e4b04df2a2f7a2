// Routes pointer input to UI objects: finds the topmost raycast-target graphic under a pointer
// (drawing order, canvas sort order, canvas groups that block or let through) and delivers
// down, up, click, enter/exit and drags to the first handler up the hierarchy. Drags go to the
// drag handler found at the press once the pointer has moved past the drag threshold; if that
// is not the pressed object (a scroll view behind a button), the pressed object gets its up at
// that moment and no click. Every pointer id has its own gesture.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class EventSystem : public Behaviour {
 public:
  // Pixels a pressed pointer must travel before a drag begins.
  int pixelDragThreshold = 10;

  // The current scene's event system; one is created when the scene has none.
  static EventSystem* current();
  // The same without creating one (null when the scene has none).
  static EventSystem* Find();

  struct RaycastHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Camera* camera = nullptr;  // of the hit graphic's canvas; null for overlays
  };
  // Every raycast target under the point, topmost first. A graphic under a canvas group that
  // does not block raycasts is passed over; one under a group that is not interactable still
  // takes the hit (its handlers decide).
  std::vector<RaycastHit> RaycastAll(Vector2 screenPosition) const;
  std::optional<RaycastHit> Raycast(Vector2 screenPosition) const;

  // One pointer event (from Input::ProcessPlatformEvents).
  void ProcessPointer(int pointerId, Input::PointerPhase phase, Vector2 screenPosition);
  // Ends every gesture as a cancel: pressed objects get their up (and drags their end) but no
  // click. Done when the application pauses, since a release may never arrive then.
  void CancelAllPointers();

  // Whether the pointer is over a UI raycast target.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // Whether some pointer is pressed on an object or dragging one: a gesture is in progress.
  bool IsAnyPointerPressed() const;
  // The state of a pointer that is down or hovering, or null.
  const PointerEventData* GetPointerData(int pointerId) const;

  // The object that took the last press (keyboard focus for input fields); null after a
  // press on nothing.
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }

  // The first object from `start` upwards with an active handler of type H, or null.
  template <class H>
  static GameObject* GetEventHandler(GameObject* start);
  // Calls `fn` on every active H on the first such object from `start` up; returns that object.
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data, void (H::*fn)(PointerEventData&));
  // Calls `fn` on every active H on `target` itself; false when there was none.
  template <class H>
  static bool Execute(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&));

 protected:
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  std::vector<RaycastHit> Hits(Vector2 screenPosition, size_t limit) const;
  void Press(PointerEventData& data);
  void Move(PointerEventData& data);
  void Release(PointerEventData& data, bool cancelled);
  void UpdateEnter(PointerEventData& data, GameObject* newEnter);
  void Track(PointerEventData& data, Vector2 position);

  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> selected_;
  // A cancel asked for by a handler waits until the event being delivered is done.
  bool dispatching_ = false;
  bool cancelRequested_ = false;
};

// Handlers on inactive objects or disabled behaviours get nothing.
template <class H>
bool EventSystem::Execute(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
  if (!target || !target->activeInHierarchy()) return false;
  // Collected first: a handler may add or remove components while we call the others.
  std::vector<Ref<H>> handlers;
  for (H* h : target->GetComponents<H>()) {
    auto* behaviour = dynamic_cast<Behaviour*>(h);
    if (behaviour && !behaviour->isActiveAndEnabled()) continue;
    handlers.emplace_back(h);
  }
  for (Ref<H>& h : handlers) {
    if (H* live = h.get()) (live->*fn)(data);
  }
  return !handlers.empty();
}

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* start) {
  for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) continue;
    for (H* h : go->GetComponents<H>()) {
      auto* behaviour = dynamic_cast<Behaviour*>(h);
      if (!behaviour || behaviour->isActiveAndEnabled()) return go;
    }
  }
  return nullptr;
}

template <class H>
GameObject* EventSystem::ExecuteHierarchy(GameObject* start, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
  GameObject* target = GetEventHandler<H>(start);
  if (target) Execute<H>(target, data, fn);
  return target;
}

}  // namespace engine
