// Shared layout group mechanics.
#include "engine/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/LayoutUtility.h"
#include "engine/RectTransform.h"

namespace engine {

// Holds what layout groups share: choosing the children to arrange, storing size totals per axis
// (0 horizontal, 1 vertical) and placing a child on one axis. SetChildAlongAxis records in placed_
// what it last wrote for a child and skips a repeat unless forced_ is set.
void LayoutGroup::Awake() { gameObject()->AddComponent<RectTransform>(); }

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> children;
  Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    auto* child = dynamic_cast<RectTransform*>(t->GetChild(i));
    if (!child || !child->gameObject()->activeSelf() || LayoutUtility::IgnoresLayout(child)) continue;
    children.push_back(child);
  }
  return children;
}

void LayoutGroup::PruneRecords() {
  // Drops records whose handle no longer yields the child they are keyed by.
  std::erase_if(placed_, [](const auto& entry) { return entry.second.child.get() != entry.first; });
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
  RectTransform* rt = rectTransform();
  float available = axis == 0 ? rt->rect().width : rt->rect().height;
  float surplus = available - required;
  // Width 100, padding 10 on each side and 60 required leave a surplus of 20; a fraction of 0.5
  // starts at 10 + 10 = 20.
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  Vector2 sizeDelta = child->sizeDelta();
  // A negative size means keep the child's current sizeDelta on this axis.
  float childSize = size >= 0.0f ? size : (axis == 0 ? sizeDelta.x : sizeDelta.y);
  float pivot = axis == 0 ? child->pivot().x : child->pivot().y;
  float anchor = axis == 0 ? 0.0f : 1.0f;
  // Vertical offsets run down from the top anchor, hence the minus: pos 10, size 40, pivot 0.5
  // gives -30, and horizontally 30.
  float position = axis == 0 ? pos + childSize * pivot : -pos - childSize * (1.0f - pivot);

  Placed& record = placed_[child];
  // Also true when a new child reuses an old address; stale values must not suppress its first
  // write.
  if (record.child.get() != child) record = Placed{child};
  bool same = record.has[axis] && record.anchor[axis] == anchor && record.position[axis] == position &&
              record.size[axis] == childSize;
  if (same && !forced_) return;
  record.has[axis] = true;
  record.anchor[axis] = anchor;
  record.position[axis] = position;
  record.size[axis] = childSize;

  Vector2 aMin = child->anchorMin(), aMax = child->anchorMax(), ap = child->anchoredPosition();
  (axis == 0 ? aMin.x : aMin.y) = anchor;
  (axis == 0 ? aMax.x : aMax.y) = anchor;
  (axis == 0 ? ap.x : ap.y) = position;
  (axis == 0 ? sizeDelta.x : sizeDelta.y) = childSize;
  child->SetAnchors(aMin, aMax);
  child->SetSizeDelta(sizeDelta);
  child->SetAnchoredPosition(ap);
}

}  // namespace engine
