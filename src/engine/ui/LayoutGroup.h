// Base of the layout groups: arranges the active children of its rectangle (those not
// ignoring layout) and reports the space they need to its own parent layout or fitter.
//
// Layouts run when LayoutRebuilder asks: forced (ForceRebuildLayoutImmediate writes every
// child) or once per frame before drawing, when a group writes its children only if the result
// differs from what it wrote last time, so an animation that moves a child is left alone until
// the layout's inputs (sizes, children, padding...) change; then every child is placed again.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  RectTransform* rectTransform() const;
  // Active children that take part in the layout, in sibling order.
  std::vector<RectTransform*> rectChildren() const;

  // Phase 1 and 3 of a rebuild (children first): compute the totals of one axis.
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  // Phase 2 and 4 (parents first): place the children on one axis.
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  // What LayoutRebuilder calls: SetLayoutHorizontal/Vertical, then the writes (all of them,
  // or none when nothing changed in a pass that is not forced).
  void ApplyLayout(int axis);

  float totalMinSize(int axis) const { return totalMin_[axis]; }
  float totalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float totalFlexibleSize(int axis) const { return totalFlexible_[axis]; }

  // Set by LayoutRebuilder around a pass: true writes every value.
  void SetForcedPass(bool forced) { forced_ = forced; }

 protected:
  void Awake() override;

  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  // Where the children start on an axis to honour the alignment, given the space they need.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  // Anchors the child to the left (axis 0) or top (axis 1) edge at `pos`, with `size` when
  // given (negative keeps the child's size). Written by ApplyLayout.
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1.0f);

 private:
  struct Placement {
    float anchor = 0, position = 0, size = 0;
    bool operator==(const Placement&) const = default;
  };
  struct Pending {
    RectTransform* child;
    Placement placement;
  };
  struct Written {
    Ref<RectTransform> child;
    Placement placement;
  };
  std::vector<Pending> pending_;
  // The group's own rectangle during ApplyLayout (read once per pass, not once per child).
  bool passRectValid_ = false;
  Rect passRect_;
  std::vector<Written> written_[2];  // per axis, in child order: what the last pass wrote
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
  bool forced_ = true;
};

}  // namespace engine
