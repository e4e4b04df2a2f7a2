// Pointer routing.
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Routes pointer events to UI objects as press, click, drag and hover calls. Each event finds or
// creates its pointer's record, raycasts the new position and updates hover, and then runs the
// press, move or release step on the targets kept in that record. Calls to handlers are not
// nested: events fed in by a handler are dropped, and a cancel requested by one waits until the
// current event is finished.
constexpr const char* kObjectName = "EventSystem";
}  // namespace

EventSystem* EventSystem::Find() {
  Scene* scene = Scene::Current();
  return scene ? scene->FindObjectOfType<EventSystem>() : nullptr;
}

EventSystem* EventSystem::current() {
  if (EventSystem* found = Find()) return found;
  Scene* scene = Scene::Current();
  return scene ? scene->CreateGameObject(kObjectName)->AddComponent<EventSystem>() : nullptr;
}

// Topmost first, at most `limit` of them: a pointer event needs only the first, so the graphics
// below it are not tested.
std::vector<EventSystem::RaycastHit> EventSystem::Hits(Vector2 screen, size_t limit) const {
  std::vector<RaycastHit> hits;
  const std::vector<UIDrawItem>& items = UIDrawList::Build(*gameObject()->scene());
  // Later items are drawn over earlier ones, so reading the list backwards meets the topmost
  // graphic first.
  for (auto it = items.rbegin(); it != items.rend() && hits.size() < limit; ++it) {
    const UIDrawItem& item = *it;
    if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
    if (item.clipped) {
      // The clip rectangle is in world space, which for an overlay is screen pixels already; with
      // a camera the point must be converted first.
      Vector2 world = item.camera ? Vector2(item.camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f})) : screen;
      if (!item.clipRect.Contains(world)) continue;
    }
    if (!item.graphic->Raycast(screen, item.camera)) continue;
    hits.push_back({item.graphic->gameObject(), item.graphic, item.camera});
  }
  return hits;
}

std::vector<EventSystem::RaycastHit> EventSystem::RaycastAll(Vector2 screen) const {
  return Hits(screen, std::numeric_limits<size_t>::max());
}

std::optional<EventSystem::RaycastHit> EventSystem::Raycast(Vector2 screen) const {
  auto hits = Hits(screen, 1);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pointerCurrentRaycast;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Track(PointerEventData& data, Vector2 position) {
  // The delta needs the old position, so it is taken before the overwrite: from x = 100 to x = 130
  // it is 30.
  data.delta = position - data.position;
  data.position = position;
  auto hit = Raycast(position);
  data.pointerCurrentRaycast = hit ? hit->gameObject : nullptr;
  data.enterEventCamera = hit ? hit->camera : nullptr;
  // Hover changes go out before the press, move or release step, so an object gets its enter
  // before its down and its exit before its up.
  UpdateEnter(data, data.pointerCurrentRaycast.get());
}

void EventSystem::ProcessPointer(int pointerId, Input::PointerPhase phase, Vector2 position) {
  if (dispatching_) return;  // a handler feeding events back in: ignored, not nested
  dispatching_ = true;
  auto [it, fresh] = pointers_.try_emplace(pointerId);
  PointerEventData& data = it->second;
  if (fresh) {
    data.pointerId = pointerId;
    // Starting at the event's own position makes the first delta zero instead of a jump from the
    // default position.
    data.position = position;
  }
  switch (phase) {
    case Input::PointerPhase::Down:
      // A second down without an up (a lost release): finish the first gesture quietly.
      if (data.pointerPress || data.pointerDrag) Release(data, true);
      Track(data, position);
      Press(data);
      break;
    case Input::PointerPhase::Move:
      Track(data, position);
      Move(data);
      break;
    case Input::PointerPhase::Up:
    case Input::PointerPhase::Cancel:
      Track(data, position);
      Release(data, phase == Input::PointerPhase::Cancel);
      // Touches end with their release; the mouse keeps hovering.
      if (pointerId != -1) {
        // Exit calls still use the record, so it is erased only after them.
        UpdateEnter(data, nullptr);
        pointers_.erase(pointerId);
      }
      break;
  }
  dispatching_ = false;
  // Runs after the dispatch flag is cleared; while it is set, the cancel would only be put off
  // again.
  if (cancelRequested_) {
    cancelRequested_ = false;
    CancelAllPointers();
  }
}

void EventSystem::Press(PointerEventData& data) {
  data.pressPosition = data.position;
  data.delta = Vector2::zero();
  data.eligibleForClick = true;
  data.dragging = false;
  data.useDragThreshold = true;
  data.used = false;
  data.pressEventCamera = data.enterEventCamera;
  GameObject* over = data.pointerCurrentRaycast.get();
  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
  // When nothing takes the down, the click handler found from the hit object becomes the pressed
  // one, so objects that handle only clicks still get them.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
  data.pointerPress = pressed;
  data.rawPointerPress = over;
  data.clickCount = 1;
  selected_ = pressed;
  data.pointerDrag = GetEventHandler<IDragHandler>(over);
  if (data.pointerDrag) {
    // Called after the drag threshold is switched on, so the handler can switch it off and let the
    // first move start the drag.
    Execute<IInitializePotentialDragHandler>(data.pointerDrag.get(), data,
                                             &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
}

void EventSystem::Move(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.get();
  if (!drag) return;
  if (!data.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    // Measured from the press point, not from the last move, and compared as squares: with a
    // threshold of 10, an offset of (6, 8) gives 100 against 100 and starts the drag.
    bool beyond = (data.position - data.pressPosition).sqrMagnitude() >= threshold * threshold;
    if (data.useDragThreshold && !beyond) return;
    Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
    data.dragging = true;
  }
  // The drag belongs to another object than the press (a scroll view behind a row): the
  // pressed object is released now and will not be clicked.
  if (GameObject* pressed = data.pointerPress.get(); pressed && pressed != data.pointerDrag.get()) {
    Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // The begin and up handlers may have removed the drag target, so it is read again.
  if (GameObject* live = data.pointerDrag.get()) Execute<IDragHandler>(live, data, &IDragHandler::OnDrag);
}

void EventSystem::Release(PointerEventData& data, bool cancelled) {
  GameObject* pressed = data.pointerPress.get();
  if (pressed) Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
  GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.get());
  // Up handlers may have destroyed or switched off the pressed object: read it again.
  pressed = data.pointerPress.get();
  // A click needs the press and the release to resolve to the same object, and it is lost if a
  // drag on another object took over.
  if (!cancelled && pressed && pressed == clickTarget && data.eligibleForClick) {
    Execute<IPointerClickHandler>(pressed, data, &IPointerClickHandler::OnPointerClick);
  }
  // A press that never became a drag gets no end call.
  if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging) {
    Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
  }
  // The mouse record outlives its release, so its targets are cleared to keep a later event or
  // cancel from releasing them twice.
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.dragging = false;
}

// Exit goes to the objects the pointer left, from the old target upwards, enter to the ones it
// entered, from the top down; objects above both stay entered.
void EventSystem::UpdateEnter(PointerEventData& data, GameObject* newEnter) {
  GameObject* oldEnter = data.pointerEnter.get();
  if (oldEnter == newEnter) return;
  auto chain = [](GameObject* go) {
    // References rather than raw pointers, because handlers called below may destroy objects
    // further along the chain.
    std::vector<Ref<GameObject>> up;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) up.emplace_back(t->gameObject());
    return up;
  };
  std::vector<Ref<GameObject>> oldChain = chain(oldEnter), newChain = chain(newEnter);
  auto contains = [](const std::vector<Ref<GameObject>>& v, const Ref<GameObject>& go) {
    return std::find(v.begin(), v.end(), go) != v.end();
  };
  data.pointerEnter = newEnter;
  for (Ref<GameObject>& go : oldChain) {
    // Moving from one button to another in the same panel exits the first and enters the second,
    // while the panel gets neither call.
    if (!contains(newChain, go)) Execute<IPointerExitHandler>(go.get(), data, &IPointerExitHandler::OnPointerExit);
  }
  for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
    if (!contains(oldChain, *it)) Execute<IPointerEnterHandler>(it->get(), data, &IPointerEnterHandler::OnPointerEnter);
  }
}

bool EventSystem::IsAnyPointerPressed() const {
  // Hovering alone does not count; a pointer needs a pressed object or a drag target.
  for (const auto& [id, data] : pointers_)
    if (data.pointerPress || data.pointerDrag) return true;
  return false;
}

void EventSystem::CancelAllPointers() {
  if (dispatching_) {
    cancelRequested_ = true;
    return;
  }
  dispatching_ = true;
  // The ids are copied and looked up one by one, so no iterator is held while handlers run.
  std::vector<int> ids;
  for (auto& [id, data] : pointers_) ids.push_back(id);
  for (int id : ids) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) continue;
    // Released as cancelled: pressed objects get their up and running drags their end, but no
    // click follows.
    Release(it->second, true);
    UpdateEnter(it->second, nullptr);
  }
  pointers_.clear();
  dispatching_ = false;
}

void EventSystem::OnDisable() { CancelAllPointers(); }

void EventSystem::OnApplicationPause(bool paused) {
  // The matching ups may not arrive while paused, so open gestures are ended now; resuming needs
  // nothing.
  if (paused) CancelAllPointers();
}

}  // namespace engine
