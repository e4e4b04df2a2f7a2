// Drawing order of UI graphics, kept between frames: the walk over the canvas trees runs only
// when the scene's hierarchy changed; other frames refresh the values that move without one
// (canvas-group alpha, mask rectangles, canvas order and cameras).
#include "engine/render/UIDrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// An object of the walk that changes what its subtree inherits: canvas groups, a mask, or
// both. Nodes come parents first, so one pass in order settles every node's state.
struct StateNode {
  int parent = -1;
  std::vector<CanvasGroup*> groups;
  RectMask2D* mask = nullptr;
  // This frame's values.
  CanvasGroup::State group;
  bool clipped = false;
  Rect clip;
};

// The canvas that decides the order of a run of graphics: a root, or a nested one with
// overrideSorting.
struct Batch {
  Canvas* canvas;
  bool nested;
  size_t discovery;
  std::vector<UIDrawItem> items;  // graphic, kind and state node are kept; the rest is per frame
  std::vector<int> nodes;         // the state node of each item
  // This frame's values.
  Camera* camera = nullptr;
  bool overlay = true;
  int order = 0;
};

struct Cache : Scene::Derived {
  uint64_t version = 0;
  bool built = false;
  std::vector<StateNode> nodes;
  std::vector<Batch> batches;
  // Every canvas the walk met, with its overrideSorting then (a plain field that decides the
  // batches: a change of it rebuilds the list).
  std::vector<std::pair<Canvas*, bool>> canvases;
  std::vector<UIDrawItem> items;
};

std::vector<CanvasGroup*> EnabledGroups(const GameObject* go) {
  std::vector<CanvasGroup*> groups;
  for (int i = 1; i < go->componentCount(); ++i)
    if (auto* g = ComponentCast<CanvasGroup>(go->GetComponentAt(i)); g && g->enabled()) groups.push_back(g);
  return groups;
}

UIDrawItem::Kind KindOf(const Graphic* g) {
  if (ComponentCast<Image>(g)) return UIDrawItem::Kind::Image;
  if (ComponentCast<Text>(g)) return UIDrawItem::Kind::Text;
  return UIDrawItem::Kind::Other;
}

struct Walker {
  Cache& cache;

  // The groups on the ancestors above a root canvas, outermost first, as a chain of nodes.
  int NodesAbove(const Transform* above) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = above; t; t = t->parent()) chain.push_back(t->gameObject());
    int node = -1;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      std::vector<CanvasGroup*> groups = EnabledGroups(*it);
      if (groups.empty()) continue;
      cache.nodes.push_back({node, std::move(groups), nullptr, {}, false, {}});
      node = static_cast<int>(cache.nodes.size()) - 1;
    }
    return node;
  }

  void Visit(Transform* t, size_t batchIndex, int node) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    RectMask2D* mask = nullptr;
    bool canvasSeen = false, maskSeen = false;
    for (int i = 1; i < go->componentCount(); ++i) {
      Component* c = go->GetComponentAt(i);
      if (auto* canvas = ComponentCast<Canvas>(c); canvas && !canvasSeen) {
        canvasSeen = true;  // the object's first canvas decides
        cache.canvases.emplace_back(canvas, canvas->overrideSorting);
        if (canvas->enabled() && canvas->overrideSorting && cache.batches[batchIndex].canvas != canvas) {
          cache.batches.push_back({canvas, true, cache.batches.size(), {}, {}});
          batchIndex = cache.batches.size() - 1;
        }
      } else if (auto* m = ComponentCast<RectMask2D>(c); m && !maskSeen) {
        maskSeen = true;  // the object's first mask decides
        if (m->enabled()) mask = m;
      }
    }
    std::vector<CanvasGroup*> groups = EnabledGroups(go);
    if (!groups.empty() || mask) {
      cache.nodes.push_back({node, std::move(groups), mask, {}, false, {}});
      node = static_cast<int>(cache.nodes.size()) - 1;
    }
    for (int i = 1; i < go->componentCount(); ++i) {
      auto* g = ComponentCast<Graphic>(go->GetComponentAt(i));
      if (!g || !g->enabled()) continue;
      Batch& batch = cache.batches[batchIndex];
      UIDrawItem item;
      item.graphic = g;
      item.kind = KindOf(g);
      item.rectTransform = g->rectTransform();
      batch.items.push_back(item);
      batch.nodes.push_back(node);
    }
    for (int i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i), batchIndex, node);
  }
};

void Rebuild(const Scene& scene, Cache& cache) {
  cache.nodes.clear();
  cache.batches.clear();
  cache.canvases.clear();
  Walker walker{cache};
  for (Canvas* canvas : Canvas::RootCanvases(scene)) {
    const int above = walker.NodesAbove(canvas->transform()->parent());
    cache.batches.push_back({canvas, false, cache.batches.size(), {}, {}});
    walker.Visit(canvas->transform(), cache.batches.size() - 1, above);
  }
  cache.version = scene.hierarchyVersion();
  cache.built = true;
}

// A plain field changed since the walk in a way that changes the batches.
bool CanvasesMoved(const Cache& cache) {
  for (const auto& [canvas, overrideSorting] : cache.canvases)
    if (canvas->overrideSorting != overrideSorting) return true;
  return false;
}

void Refresh(Cache& cache) {
  for (StateNode& n : cache.nodes) {
    const StateNode* parent = n.parent >= 0 ? &cache.nodes[static_cast<size_t>(n.parent)] : nullptr;
    CanvasGroup::State own;
    bool stop = false;
    for (const CanvasGroup* g : n.groups) {
      own.alpha *= g->alpha;
      own.interactable = own.interactable && g->interactable;
      own.blocksRaycasts = own.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    if (parent && !stop)
      own = {own.alpha * parent->group.alpha, own.interactable && parent->group.interactable,
             own.blocksRaycasts && parent->group.blocksRaycasts};
    n.group = own;
    n.clipped = parent && parent->clipped;
    n.clip = parent ? parent->clip : Rect();
    if (n.mask) {
      Rect r = n.mask->worldRect();
      if (n.clipped) {
        float x0 = std::max(r.xMin(), n.clip.xMin()), y0 = std::max(r.yMin(), n.clip.yMin());
        float x1 = std::min(r.xMax(), n.clip.xMax()), y1 = std::min(r.yMax(), n.clip.yMax());
        r = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
      }
      n.clipped = true;
      n.clip = r;
    }
  }
  std::vector<Batch*> order;
  for (Batch& b : cache.batches) {
    b.camera = b.canvas->eventCamera();
    b.overlay = b.canvas->isOverlay();
    // A nested batch keeps its own order; a root's is its own too.
    b.order = b.canvas->sortingOrder;
    order.push_back(&b);
  }
  std::stable_sort(order.begin(), order.end(), [](const Batch* a, const Batch* b) {
    if (a->overlay != b->overlay) return !a->overlay;
    if (a->order != b->order) return a->order < b->order;
    return a->discovery < b->discovery;
  });
  cache.items.clear();
  for (const Batch* b : order) {
    for (size_t i = 0; i < b->items.size(); ++i) {
      UIDrawItem item = b->items[i];
      const int node = b->nodes[i];
      item.canvas = b->canvas;
      item.camera = b->camera;
      item.sortingOrder = b->order;
      if (node >= 0) {
        const StateNode& n = cache.nodes[static_cast<size_t>(node)];
        item.groupAlpha = n.group.alpha;
        item.interactable = n.group.interactable;
        item.blocksRaycasts = n.group.blocksRaycasts;
        item.clipped = n.clipped;
        item.clipRect = n.clip;
      }
      cache.items.push_back(item);
    }
  }
}

}  // namespace

const std::vector<UIDrawItem>& UIDrawList::Build(const Scene& scene) {
  Cache& cache = scene.derived<Cache>();
  if (!cache.built || cache.version != scene.hierarchyVersion() || CanvasesMoved(cache)) Rebuild(scene, cache);
  Refresh(cache);
  return cache.items;
}

std::vector<UIDrawItem> UIDrawList::BuildFresh(const Scene& scene) {
  Cache fresh;
  Rebuild(scene, fresh);
  Refresh(fresh);
  return fresh.items;
}

}  // namespace engine
