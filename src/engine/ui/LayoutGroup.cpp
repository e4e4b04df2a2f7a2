// Shared layout group mechanics.
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Gathers the children of a layout and writes their places in two steps. The SetLayout methods of
// a derived group call SetChildAlongAxis, which only queues a placement; ApplyLayout then compares
// the queue with the last one written for that axis and writes all of it or nothing. Offsets
// computed during that pass use one stored copy of the group's rectangle.
void LayoutGroup::Awake() { gameObject()->AddComponent<RectTransform>(); }

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> children;
  Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    auto* child = dynamic_cast<RectTransform*>(t->GetChild(i));
    // Looks at the child's own active flag, so an inactive parent does not empty the list.
    if (!child || !child->gameObject()->activeSelf() || LayoutUtility::IgnoresLayout(child)) continue;
    children.push_back(child);
  }
  return children;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  Rect r = passRectValid_ ? passRect_ : rectTransform()->rect();
  float available = axis == 0 ? r.width : r.height;
  // Negative when the children need more than there is; centred content then spills over both
  // edges. With 300 available, padding 10 on each side and 200 needed, surplus is 80, and
  // alignment 0.5 starts at 10 + 40 = 50.
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  Vector2 sizeDelta = child->sizeDelta();
  float childSize = size >= 0.0f ? size : (axis == 0 ? sizeDelta.x : sizeDelta.y);
  float pivot = axis == 0 ? child->pivot().x : child->pivot().y;
  Placement p;
  p.anchor = axis == 0 ? 0.0f : 1.0f;
  // Turns an edge distance into the pivot's position. Y points up, so distances from the top are
  // negative: pos 10, size 40 and pivot 0.5 give 30 on x and -30 on y.
  p.position = axis == 0 ? pos + childSize * pivot : -pos - childSize * (1.0f - pivot);
  p.size = childSize;
  pending_.push_back({child, p});
}

void LayoutGroup::ApplyLayout(int axis) {
  pending_.clear();
  passRect_ = rectTransform()->rect();
  // From here GetStartOffset uses the stored rectangle; the flag is dropped right after the pass
  // so that later calls read the current one.
  passRectValid_ = true;
  axis == 0 ? SetLayoutHorizontal() : SetLayoutVertical();
  passRectValid_ = false;
  std::vector<Written>& written = written_[axis];
  bool changed = forced_ || written.size() != pending_.size();
  for (size_t i = 0; !changed && i < pending_.size(); ++i) {
    // Order counts too: the same children in a new sibling order are a change.
    changed = written[i].child.get() != pending_[i].child || !(written[i].placement == pending_[i].placement);
  }
  if (!changed) return;
  written.clear();
  for (const Pending& w : pending_) {
    written.push_back({w.child, w.placement});
    RectTransform* child = w.child;
    // Everything is read before the first setter runs, and only this axis is replaced, so the
    // other axis is written back with the values it had.
    Vector2 aMin = child->anchorMin(), aMax = child->anchorMax(), ap = child->anchoredPosition();
    Vector2 sizeDelta = child->sizeDelta();
    (axis == 0 ? aMin.x : aMin.y) = w.placement.anchor;
    (axis == 0 ? aMax.x : aMax.y) = w.placement.anchor;
    (axis == 0 ? ap.x : ap.y) = w.placement.position;
    (axis == 0 ? sizeDelta.x : sizeDelta.y) = w.placement.size;
    child->SetAnchors(aMin, aMax);
    child->SetSizeDelta(sizeDelta);
    child->SetAnchoredPosition(ap);
  }
  pending_.clear();
}

}  // namespace engine
