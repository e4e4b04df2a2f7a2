// A UI element whose shake hook does nothing (a base for elements that opt out of shaking).
#pragma once

#include "ui/UIElementBehaviour.h"

namespace lumo {

class UIAnimationBehaviour : public UIElementBehaviour {
 public:
  void Shake();
};

}  // namespace lumo
