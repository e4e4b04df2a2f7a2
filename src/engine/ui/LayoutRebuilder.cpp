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
    if (auto* g = dynamic_cast<LayoutGroup*>(c); g && g->enabled()) node.groups.push_back(g);
    if (auto* f = dynamic_cast<ContentSizeFitter*>(c); f && f->enabled()) node.fitters.push_back(f);
  }
  nodes.push_back(std::move(node));
  for (int i = 0; i < rt->childCount(); ++i) {
    if (auto* child = dynamic_cast<RectTransform*>(rt->GetChild(i))) Collect(child, nodes, false);
  }
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root, bool forced) {
  if (!root) return;
  std::vector<Node> nodes;
  Collect(root, nodes, true);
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

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) { Rebuild(root, true); }

void LayoutRebuilder::ApplyChangedLayouts(Scene& scene) {
  for (Canvas* canvas : Canvas::RootCanvases(scene)) Rebuild(canvas->rectTransform(), false);
}

}  // namespace engine
