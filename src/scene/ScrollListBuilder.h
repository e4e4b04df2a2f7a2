// A vertical scroll view for the menus: a clipped viewport filling its parent and a content
// container at its top that grows with its rows.
#pragma once

namespace engine {
class RectTransform;
class Scene;
class ScrollRect;
}  // namespace engine

namespace lumo::pathgrid {

struct ScrollList {
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
};

class ScrollListBuilder {
 public:
  // The view fills `parent`; its content's layout is the caller's. `fitContent`: the content
  // grows with its laid-out rows (a recycling list sizes its container itself).
  static ScrollList Build(engine::Scene& scene, engine::RectTransform* parent, bool fitContent);
};

}  // namespace lumo::pathgrid
