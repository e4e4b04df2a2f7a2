// A button that breathes: after a second it grows a little and settles back, every two seconds.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/RoutineHandle.h"

class ButtonAnimation : public engine::Behaviour {
 public:
  engine::RoutineHandle runningRoutine;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Breathe();
};
