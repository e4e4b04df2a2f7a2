// Sizes its own rectangle to its content: the minimum or preferred size of a layout group or
// label on the same object, per axis.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Phases 2 and 4 of a rebuild (see LayoutGroup).
  void SetLayoutHorizontal() { Fit(0); }
  void SetLayoutVertical() { Fit(1); }
  void SetForcedPass(bool forced) { forced_ = forced; }

 protected:
  void Awake() override;

 private:
  void Fit(int axis);
  bool has_[2] = {false, false};
  float applied_[2] = {0, 0};
  bool forced_ = true;
};

}  // namespace engine
