// The minimum, preferred and flexible sizes layouts read from an element: a LayoutElement's
// overrides first, then a layout group's totals, then a graphic's own preference (a label's
// text size, an image's sprite size).
#pragma once

namespace engine {

class RectTransform;

class LayoutUtility {
 public:
  // axis 0 = horizontal, 1 = vertical.
  static float GetMinSize(const RectTransform* rect, int axis);
  // Never below the minimum.
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  // Active, enabled LayoutElement with ignoreLayout.
  static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
