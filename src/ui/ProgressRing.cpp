// A progress ring drawn by two half-circle masks, each turning through 180 degrees.
#include "ui/ProgressRing.h"

#include <algorithm>

namespace lumo {

void ProgressRing::Start() {
  if (!progressSet) SetProgress(0.0f);
}

void ProgressRing::SetProgress(float percent) {
  progressSet = true;
  const float a = std::clamp(percent * 2.0f, 0.0f, 1.0f);
  const float b = std::clamp((percent - 0.5f) * 2.0f, 0.0f, 1.0f);
  if (firstHalf) firstHalf->SetLocalEulerZ(180.0f - a * 180.0f);
  if (secondHalf) secondHalf->SetLocalEulerZ(180.0f - b * 180.0f);
}

}  // namespace lumo
