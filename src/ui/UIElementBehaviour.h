// Base of UI components: its rect transform, its canvas group, and shake/pulse/twist effects.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace lumo {

class UIElementBehaviour : public engine::Behaviour {
 public:
  // Handles of the running effects; empty when none runs.
  engine::RoutineHandle shakeRoutine;
  engine::RoutineHandle pulseRoutine;
  engine::RoutineHandle twistRoutine;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  // The host's transform as a rect transform, or null.
  engine::RectTransform* RectT() const;
  // The host's canvas group, added on first use when there is none.
  engine::CanvasGroup* CG();

  // Effects run as routines of this element; starting one again replaces the running one.
  void Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
  void ShakeLeft(float origX, float animDuration, float shakeForce);
  void ShakeRight(float origX, float animDuration, float shakeForce);
  void Pulse(engine::Vector2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
  void Twist(int twistAmount, float twistForce, float twistAnimDuration);

 private:
  engine::Routine ShakeRoutine(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
  engine::Routine PulseRoutine(engine::Vector2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
  engine::Routine TwistRoutine(int twistAmount, float twistForce, float twistAnimDuration);
};

}  // namespace lumo
