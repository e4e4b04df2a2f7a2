// Fits a full-screen element's top and bottom edges inside the platform's safe area.
#pragma once

#include "ui/UIElementBehaviour.h"

namespace lumo {

class AdjustRectTransformForSafeArea : public UIElementBehaviour {
 public:
  void Start() override;
  void AdjustScreen();
};

}  // namespace lumo
