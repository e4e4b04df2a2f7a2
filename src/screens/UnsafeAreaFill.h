// Sizes a bar's backdrop to cover the screen's unsafe area above it (a notch or status bar),
// and hides it where there is none.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace lumo::pathgrid {

class UnsafeAreaFill : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> fill;  // anchored along the bar's top edge

 protected:
  void Start() override { Update(); }
  void Update() override;

 private:
  float shown_ = -1.0f;
};

}  // namespace lumo::pathgrid
