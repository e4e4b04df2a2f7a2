// Runs layouts: the layout groups and size fitters of a subtree in the usual four passes
// (horizontal sizes children first, horizontal placement parents first, then the same for
// vertical, so that a label's height can follow its final width).
#pragma once

namespace engine {

class RectTransform;
class Scene;

class LayoutRebuilder {
 public:
  // Lays out `root` and everything below it now, writing every value.
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // Once per frame before drawing (Canvas::UpdateCanvases): every canvas tree, writing only the
  // values whose layout result changed since the group last wrote them. The trees' layout
  // components are looked up again only after the scene's hierarchy changed.
  static void ApplyChangedLayouts(Scene& scene);

 private:
  static void Rebuild(RectTransform* root, bool forced);
};

}  // namespace engine
