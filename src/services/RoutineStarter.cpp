// Routine starter: a routine with a host of its own.
#include "services/RoutineStarter.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace lumo {

// Runs a routine on a host object made just for it: StartRoutine builds the host, and RunRoutine
// starts a wrapper that awaits the routine and then destroys the host.
RoutineStarter* RoutineStarter::StartRoutine(engine::Routine routine) {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) {
    engine::Log::Error("[RoutineStarter] There is no scene to host the routine.");
    return nullptr;
  }
  auto* starter = scene->CreateGameObject("routine")->AddComponent<RoutineStarter>();
  starter->RunRoutine(std::move(routine));
  return starter;
}

void RoutineStarter::RunRoutine(engine::Routine routine) {
  // The base class is named because this class's static StartRoutine hides it; unqualified, the
  // two methods would call each other endlessly.
  Behaviour::StartRoutine(RunRoutineHelper(std::move(routine)));
}

engine::Routine RoutineStarter::RunRoutineHelper(engine::Routine routine) {
  try {
    co_await routine;
  } catch (const std::exception& error) {
    engine::Log::Exception(error);
  }
  // Outside the try, so a routine that failed with a logged error also removes its host.
  engine::Destroy(gameObject());
}

}  // namespace lumo
