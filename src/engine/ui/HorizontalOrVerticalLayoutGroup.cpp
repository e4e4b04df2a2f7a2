// Row and column layout.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Measures and places children in a single row or column. CalcAlongAxis turns child sizes into the
// group's totals, and SetChildrenAlongAxis reads those totals back to share out the rectangle, so
// an axis must be calculated before it is set. Both take child sizes from GetChildSizes, which
// keeps measuring and placing in step. Sizes add up on the stacking axis, while on the cross axis
// the largest child decides.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // A child that is not controlled counts with its own size as both minimum and preferred, so its
  // share never shrinks.
  if (!control) {
    min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Force expand also applies to children that are not controlled: their slot grows, but their
  // size does not.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
  // True on the cross axis: the height of a row (axis 1, not vertical) or the width of a column
  // (axis 0, vertical).
  bool alongOtherAxis = vertical_ != (axis == 1);
  auto children = rectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  if (!alongOtherAxis && !children.empty()) {
    // The loop added a spacing after each child, but n children have only n - 1 gaps.
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // Keeps preferred from falling below minimum, so the range that placing interpolates over is not
  // negative.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  Rect r = rectTransform()->rect();
  float size = axis == 0 ? r.width : r.height;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = vertical_ != (axis == 1);
  float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  float innerSize = size - combinedPadding;
  auto children = rectChildren();

  if (alongOtherAxis) {
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, min, preferred, flexible);
      // The child fills the inner size but stays between its minimum and preferred size; a
      // flexible one may go past preferred. With inner size 200, minimum 50 and preferred 120 it
      // gets 120, or 200 when flexible.
      float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
      float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        float childSize = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        // The child keeps its size and is aligned within its slot: slot 200, child 80 and
        // alignment 0.5 shift it by 60.
        SetChildAlongAxis(child, axis, start + (required - childSize) * alignment);
      }
    }
    return;
  }

  float pos = axis == 0 ? padding.left : padding.top;
  float itemFlexibleMultiplier = 0.0f;
  float totalPreferred = totalPreferredSize(axis), totalFlexible = totalFlexibleSize(axis),
        totalMin = totalMinSize(axis);
  float surplus = size - totalPreferred;
  if (surplus > 0.0f) {
    // With nothing flexible, the surplus moves the whole block by the alignment. GetStartOffset
    // adds the padding itself, so it is taken off here. Otherwise the surplus is split by weight:
    // 60 over weights 1 and 2 gives 20 and 40.
    if (totalFlexible == 0.0f)
      pos = GetStartOffset(axis, totalPreferred - combinedPadding);
    else
      itemFlexibleMultiplier = surplus / totalFlexible;
  }
  float minMaxLerp = 0.0f;
  // Below the preferred total, children all shrink by the same fraction: minimum 100, preferred
  // 300 and size 150 give 0.25. Under the minimum it stays 0, so children keep their minimum and
  // run past the edge. Equal totals would divide by zero.
  if (totalMin != totalPreferred) minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
    if (control) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
      SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
    }
    // Steps by the slot and not by the child's own size, so expanded slots keep their room.
    pos += childSize + spacing;
  }
}

}  // namespace engine
