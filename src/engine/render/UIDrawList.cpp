// Drawing order of UI graphics.
#include "engine/render/UIDrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

struct Batch {
  Canvas* canvas;
  Camera* camera;
  bool overlay;
  int order;
  size_t discovery;
  std::vector<UIDrawItem> items;
};

struct Walker {
  std::vector<Batch> batches;

  void Visit(Transform* t, size_t batchIndex, bool clipped, Rect clip, CanvasGroup::State parentGroup) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    CanvasGroup::State group = CanvasGroup::Apply(go, parentGroup);
    if (Canvas* nested = go->GetComponent<Canvas>();
        nested && nested->enabled() && nested->overrideSorting && batches[batchIndex].canvas != nested) {
      const Batch& outer = batches[batchIndex];
      batches.push_back({nested, outer.camera, outer.overlay, nested->sortingOrder, batches.size(), {}});
      batchIndex = batches.size() - 1;
    }
    if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled()) {
      Rect r = mask->worldRect();
      if (clipped) {
        float x0 = std::max(r.xMin(), clip.xMin()), y0 = std::max(r.yMin(), clip.yMin());
        float x1 = std::min(r.xMax(), clip.xMax()), y1 = std::min(r.yMax(), clip.yMax());
        r = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
      }
      clipped = true;
      clip = r;
    }
    for (int i = 1; i < go->componentCount(); ++i) {
      auto* g = dynamic_cast<Graphic*>(go->GetComponentAt(i));
      if (!g || !g->enabled()) continue;
      Batch& batch = batches[batchIndex];
      UIDrawItem item;
      item.graphic = g;
      item.canvas = batch.canvas;
      item.camera = batch.camera;
      item.sortingOrder = batch.order;
      item.groupAlpha = group.alpha;
      item.interactable = group.interactable;
      item.blocksRaycasts = group.blocksRaycasts;
      item.clipped = clipped;
      item.clipRect = clip;
      batch.items.push_back(item);
    }
    for (int i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i), batchIndex, clipped, clip, group);
  }
};

}  // namespace

std::vector<UIDrawItem> UIDrawList::Build(const Scene& scene) {
  Walker walker;
  for (Canvas* canvas : Canvas::RootCanvases(scene)) {
    walker.batches.push_back(
        {canvas, canvas->eventCamera(), canvas->isOverlay(), canvas->sortingOrder, walker.batches.size(), {}});
    Transform* above = canvas->transform()->parent();
    walker.Visit(canvas->transform(), walker.batches.size() - 1, false, Rect(), CanvasGroup::Combined(above));
  }
  std::stable_sort(walker.batches.begin(), walker.batches.end(), [](const Batch& a, const Batch& b) {
    if (a.overlay != b.overlay) return !a.overlay;
    if (a.order != b.order) return a.order < b.order;
    return a.discovery < b.discovery;
  });
  std::vector<UIDrawItem> items;
  for (Batch& b : walker.batches) items.insert(items.end(), b.items.begin(), b.items.end());
  return items;
}

}  // namespace engine
