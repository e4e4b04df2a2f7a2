// A progress ring drawn by two half-circle masks, each turning through 180 degrees.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace lumo {

class ProgressRing : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> firstHalf;
  engine::Ref<engine::RectTransform> secondHalf;

  // Starts empty unless a progress was set before the first frame.
  void Start() override;
  // A fraction from 0 to 1.
  void SetProgress(float percent);

 private:
  bool progressSet = false;
};

}  // namespace lumo
