// The layout passes.
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Node {
  RectTransform* rect;
  std::vector<LayoutGroup*> groups;
  std::vector<ContentSizeFitter*> fitters;
};

// Active rect transforms of the subtree with their layout components, parents before children.
void Collect(RectTransform* rt, std::vector<Node>& nodes, bool isRoot) {
  if (isRoot ? !rt->gameObject()->activeInHierarchy() : !rt->gameObject()->activeSelf()) return;
  Node node{rt, {}, {}};
  GameObject* go = rt->gameObject();
  // Index 0 is the transform itself: most UI objects (list placeholders) have nothing else.
  for (int i = 1; i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    if (auto* g = ComponentCast<LayoutGroup>(c); g && g->enabled()) node.groups.push_back(g);
    if (auto* f = ComponentCast<ContentSizeFitter>(c); f && f->enabled()) node.fitters.push_back(f);
  }
  nodes.push_back(std::move(node));
  for (int i = 0; i < rt->childCount(); ++i) {
    if (auto* child = ComponentCast<RectTransform>(rt->GetChild(i))) Collect(child, nodes, false);
  }
}

// The layout nodes of every root canvas, kept with the scene until its hierarchy changes, so
// that a frame's pass does not look through every object's components again.
struct CanvasNodes : Scene::Derived {
  uint64_t version = 0;
  bool built = false;
  std::vector<std::vector<Node>> trees;
};

// Nodes without a layout component do nothing in the passes: a kept tree leaves them out (a
// long list's rows are most of a scene's objects).
void Prune(std::vector<Node>& nodes) {
  std::erase_if(nodes, [](const Node& n) { return n.groups.empty() && n.fitters.empty(); });
}

void Run(std::vector<Node>& nodes, bool forced) {
  for (Node& n : nodes) {
    for (LayoutGroup* g : n.groups) g->SetForcedPass(forced);
    for (ContentSizeFitter* f : n.fitters) f->SetForcedPass(forced);
  }
  for (int axis = 0; axis < 2; ++axis) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
      for (LayoutGroup* g : it->groups)
        axis == 0 ? g->CalculateLayoutInputHorizontal() : g->CalculateLayoutInputVertical();
    }
    for (Node& n : nodes) {
      for (ContentSizeFitter* f : n.fitters) axis == 0 ? f->SetLayoutHorizontal() : f->SetLayoutVertical();
      for (LayoutGroup* g : n.groups) g->ApplyLayout(axis);
    }
  }
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root, bool forced) {
  if (!root) return;
  std::vector<Node> nodes;
  Collect(root, nodes, true);
  Run(nodes, forced);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) { Rebuild(root, true); }

void LayoutRebuilder::ApplyChangedLayouts(Scene& scene) {
  CanvasNodes& kept = scene.derived<CanvasNodes>();
  if (!kept.built || kept.version != scene.hierarchyVersion()) {
    kept.trees.clear();
    for (Canvas* canvas : Canvas::RootCanvases(scene)) {
      std::vector<Node> nodes;
      if (canvas->rectTransform()) Collect(canvas->rectTransform(), nodes, true);
      Prune(nodes);
      kept.trees.push_back(std::move(nodes));
    }
    kept.version = scene.hierarchyVersion();
    kept.built = true;
  }
  for (std::vector<Node>& nodes : kept.trees) Run(nodes, false);
}

}  // namespace engine
