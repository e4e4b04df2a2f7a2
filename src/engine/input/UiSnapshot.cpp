// Walks the canvases in the order they draw (the same order UIDrawList gives graphics), so
// that "topmost" means what the player sees on top.
#include "engine/input/UiSnapshot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

struct Found {
  UiSnapshot::Object object;
  Rect screen;  // screen pixels, y up
};

struct Batch {
  Camera* camera;
  bool overlay;
  int order;
  size_t discovery;
  std::vector<Found> found;
};

Rect ScreenBounds(const std::array<Vector3, 4>& corners, const Camera* camera) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vector3& corner : corners) {
    const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, corner);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

// The overlap of two rectangles; an empty one has a negative width or height. Touching edges
// count, so that an object of no size inside the screen still shows up.
Rect Intersect(const Rect& a, const Rect& b) {
  return Rect::MinMaxRect(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()), std::min(a.xMax(), b.xMax()),
                          std::min(a.yMax(), b.yMax()));
}

bool IsEmpty(const Rect& r) { return r.width < 0.0f || r.height < 0.0f || std::isnan(r.width) || std::isnan(r.height); }

// Invisible when it has graphics and none of them draws anything (all switched off, or all of
// a colour with no alpha); an object without graphics (a screen's root, a row) is seen
// wherever its rectangle is. A transparent graphic that catches pointers (a board's touch
// area, a popup's backdrop) is listed all the same: a tap there does something.
bool DrawsNothing(const GameObject* go) {
  bool anyGraphic = false;
  for (int i = 1; i < go->componentCount(); ++i) {
    auto* graphic = dynamic_cast<Graphic*>(go->GetComponentAt(i));
    if (!graphic) continue;
    anyGraphic = true;
    if (graphic->enabled() && (graphic->effectiveColor().a > 0.0f || graphic->raycastTarget)) return false;
  }
  return anyGraphic;
}

bool TakesPointers(const GameObject* go, const CanvasGroup::State& group) {
  if (!group.interactable || !group.blocksRaycasts) return false;
  for (int i = 1; i < go->componentCount(); ++i) {
    Component* component = go->GetComponentAt(i);
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    if (!behaviour || !behaviour->enabled()) continue;
    if (auto* button = dynamic_cast<Button*>(component)) {
      if (button->IsInteractable()) return true;
    } else if (dynamic_cast<IPointerClickHandler*>(component) || dynamic_cast<IPointerDownHandler*>(component) ||
               dynamic_cast<IDragHandler*>(component)) {
      return true;
    }
  }
  return false;
}

struct Walker {
  Rect screen;
  Vector2 pixelsPerWindowPixel;
  std::vector<Batch> batches;

  Rect ToWindow(const Rect& r) const {
    const float top = (screen.height - r.yMax()) / pixelsPerWindowPixel.y;
    return Rect(r.xMin() / pixelsPerWindowPixel.x, top, r.width / pixelsPerWindowPixel.x,
                r.height / pixelsPerWindowPixel.y);
  }

  void Visit(Transform* t, size_t batchIndex, std::optional<Rect> clip, CanvasGroup::State parentGroup) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    const CanvasGroup::State group = CanvasGroup::Apply(go, parentGroup);
    if (Canvas* nested = go->GetComponent<Canvas>();
        nested && nested->enabled() && nested->overrideSorting && !nested->isRootCanvas()) {
      const Batch& outer = batches[batchIndex];
      batches.push_back({outer.camera, outer.overlay, nested->sortingOrder, batches.size(), {}});
      batchIndex = batches.size() - 1;
    }
    Camera* camera = batches[batchIndex].camera;
    auto* rect = dynamic_cast<RectTransform*>(t);
    if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled() && rect) {
      const Rect maskRect = ScreenBounds(rect->GetWorldCorners(), camera);
      clip = clip ? Intersect(*clip, maskRect) : maskRect;
    }
    if (rect && group.alpha > 0.0f && !DrawsNothing(go)) {
      const Rect bounds = ScreenBounds(rect->GetWorldCorners(), camera);
      Rect shown = Intersect(bounds, screen);
      if (clip) shown = Intersect(shown, *clip);
      if (!IsEmpty(shown)) {
        Found found;
        found.screen = bounds;
        found.object.name = go->name;
        if (auto* text = go->GetComponent<Text>(); text && text->enabled()) found.object.text = text->displayedText();
        found.object.window = ToWindow(bounds);
        found.object.screenCentre = bounds.center();
        found.object.interactable = TakesPointers(go, group);
        batches[batchIndex].found.push_back(std::move(found));
      }
    }
    for (int i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i), batchIndex, clip, group);
  }
};

}  // namespace

UiSnapshot UiSnapshot::Take(const Scene& scene, Vector2 windowSize) {
  Walker walker;
  walker.screen = Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  walker.pixelsPerWindowPixel = {windowSize.x > 0.0f ? walker.screen.width / windowSize.x : 1.0f,
                                 windowSize.y > 0.0f ? walker.screen.height / windowSize.y : 1.0f};
  for (Canvas* canvas : Canvas::RootCanvases(scene)) {
    walker.batches.push_back(
        {canvas->eventCamera(), canvas->isOverlay(), canvas->sortingOrder, walker.batches.size(), {}});
    walker.Visit(canvas->transform(), walker.batches.size() - 1, std::nullopt,
                 CanvasGroup::Combined(canvas->transform()->parent()));
  }
  std::stable_sort(walker.batches.begin(), walker.batches.end(), [](const Batch& a, const Batch& b) {
    if (a.overlay != b.overlay) return !a.overlay;
    if (a.order != b.order) return a.order < b.order;
    return a.discovery < b.discovery;
  });
  UiSnapshot snapshot;
  for (Batch& batch : walker.batches)
    for (Found& found : batch.found) snapshot.objects_.push_back(std::move(found.object));
  return snapshot;
}

const UiSnapshot::Object* UiSnapshot::Topmost(const std::string& name) const {
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

std::vector<const UiSnapshot::Object*> UiSnapshot::InReadingOrder(const std::string& name) const {
  std::vector<const Object*> named;
  for (const Object& object : objects_)
    if (object.name == name) named.push_back(&object);
  // Rows by their top edge to the whole pixel, so that a row laid out with rounding is one row.
  std::stable_sort(named.begin(), named.end(), [](const Object* a, const Object* b) {
    const long topA = std::lround(a->window.y), topB = std::lround(b->window.y);
    if (topA != topB) return topA < topB;
    return a->window.x < b->window.x;
  });
  return named;
}

const UiSnapshot::Object* UiSnapshot::TopmostText(const std::string& text) const {
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
    if (it->text && *it->text == text) return &*it;
  return nullptr;
}

std::string UiSnapshot::ToJson(const std::string& screenId, const std::vector<std::string>& popupIds) const {
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  for (const Object& object : objects_) {
    nlohmann::ordered_json entry;
    entry["name"] = object.name;
    if (object.text) entry["text"] = *object.text;
    entry["rect"] = {std::lround(object.window.x), std::lround(object.window.y), std::lround(object.window.width),
                     std::lround(object.window.height)};
    entry["interactable"] = object.interactable;
    objects.push_back(std::move(entry));
  }
  nlohmann::ordered_json root;
  root["screen"] = screenId;
  root["popups"] = popupIds;
  root["objects"] = std::move(objects);
  // Names and labels are ours, but a stray byte must not stop the dump.
  return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
