// Children in one row (horizontal) or one column (vertical) with spacing; optionally sizing
// them (control) and sharing out the surplus space (force expand, flexible sizes).
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;

  void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0); }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);

 private:
  void GetChildSizes(const RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
  bool vertical_;
};

}  // namespace engine
