// Fitting a rectangle to its content.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Sets the rectangle's size from its content one axis at a time, remembering the last size applied
// on each.
void ContentSizeFitter::Awake() { gameObject()->AddComponent<RectTransform>(); }

void ContentSizeFitter::Fit(int axis) {
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (mode == FitMode::Unconstrained) return;
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  // Outside a forced pass an unchanged size is not written again. The separate flag is needed
  // because 0, the initial remembered value, is also a possible size.
  if (!forced_ && has_[axis] && applied_[axis] == size) return;
  has_[axis] = true;
  applied_[axis] = size;
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
