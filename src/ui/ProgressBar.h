// A horizontal bar whose filled part grows from a minimum width to the full track.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

namespace lumo {

class ProgressBar : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> barFillArea;
  engine::Ref<engine::RectTransform> bar;
  float minSize = 0.0f;

  // Applied at the end of the frame, once layout has settled.
  void SetProgress(float progress);
  void SetProgressAnimated(float fromProgress, float toProgress, float animDuration, float startDelay);
  float GetBarWidth(float progress) const;

 private:
  engine::Routine SetProgressAtEndOfFrame(float progress);
};

}  // namespace lumo
