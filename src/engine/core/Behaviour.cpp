// Behaviour: enabling, and routines and delayed calls through the scene's scheduler.
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

// Connects a behaviour to its scene: a change of the enabled flag goes through the scene's
// refresh, while routines and named calls go to the scene's scheduler. Without a game object there
// is no scene to reach, so gameObject() is tested before each use of it.
Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored even without an object; AttachComponent refreshes the behaviour later and the flag
  // counts then.
  enabled_ = enabled;
  if (!gameObject()) return;
  scene()->MarkHierarchyChanged();
  scene()->RefreshBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // dying_ is this behaviour's own flag, so it refuses even while the object stays active.
  if (!gameObject() || !gameObject()->activeInHierarchy() || dying_) {
    Log::Warning("StartRoutine: '" + name() + "' is inactive; the routine does not run");
    return {};
  }
  return scene()->scheduler().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (gameObject()) scene()->scheduler().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (gameObject()) scene()->scheduler().StopAll(this);
}

void Behaviour::Invoke(std::string name, std::function<void()> callback, float delay) {
  // A rate of 0 marks a call that does not repeat.
  InvokeRepeating(std::move(name), std::move(callback), delay, 0.0f);
}

void Behaviour::InvokeRepeating(std::string name, std::function<void()> callback, float delay, float rate) {
  // Unlike StartRoutine, this accepts an inactive object. An empty callback is dropped here
  // because calling one would throw.
  if (!gameObject() || dying_ || !callback) return;
  scene()->scheduler().Invoke(this, std::move(name), std::move(callback), delay, rate);
}

void Behaviour::CancelInvoke(const std::string& name) {
  if (gameObject()) scene()->scheduler().CancelInvoke(this, &name);
}

void Behaviour::CancelInvoke() {
  if (gameObject()) scene()->scheduler().CancelInvoke(this, nullptr);
}

bool Behaviour::IsInvoking(const std::string& name) const {
  return gameObject() && gameObject()->scene()->scheduler().IsInvoking(this, &name);
}

bool Behaviour::IsInvoking() const {
  return gameObject() && gameObject()->scene()->scheduler().IsInvoking(this, nullptr);
}

}  // namespace engine
