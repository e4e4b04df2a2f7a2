// A pointing hand that slides from its resting place down-left and back, over and over.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/RoutineHandle.h"

class HandAnimation : public engine::Behaviour {
 public:
  engine::RoutineHandle runningRoutine;
  int startX = 0;
  int startY = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Slide();
};
