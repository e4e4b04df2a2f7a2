// Runs one routine on a throw-away host object that goes when the routine ends.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace lumo {

class RoutineStarter : public engine::Behaviour {
 public:
  // A new host object named "routine" runs it; null when there is no scene.
  static RoutineStarter* StartRoutine(engine::Routine routine);
  void RunRoutine(engine::Routine routine);

 private:
  // The routine to its end (an error in it is logged), then this host is destroyed.
  engine::Routine RunRoutineHelper(engine::Routine routine);
};

}  // namespace lumo
