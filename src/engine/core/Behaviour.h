// Base of every scripted component: lifecycle hooks, enabling, routines and delayed calls.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transform.h"

namespace engine {

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  // OnEnable / OnDisable follow when the object is active.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Runs `routine` up to its first wait now and resumes it each frame until it ends, is
  // stopped, or this object is deactivated or destroyed. On an inactive object the routine is
  // dropped with a warning and the handle is empty.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls `callback` after `delay` seconds of scaled time, in the routine step of the frame.
  // Pending calls are dropped when this behaviour is destroyed.
  void Invoke(std::string name, std::function<void()> callback, float delay);
  // The same, then again every `rate` seconds.
  void InvokeRepeating(std::string name, std::function<void()> callback, float delay, float rate);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

 protected:
  Behaviour();

  // When the behaviour is added to an active object, or when its object first becomes active.
  virtual void Awake() {}
  // Each time it becomes active and enabled.
  virtual void OnEnable() {}
  // Once, before its first Update.
  virtual void Start() {}
  // Every frame while active and enabled.
  virtual void Update() {}
  // Each time it stops being active and enabled (also before OnDestroy).
  virtual void OnDisable() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  // When the program exits normally, before the scene is torn down.
  virtual void OnApplicationQuit() {}
  // When it is destroyed, if it ever woke.
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  bool enabled_ = true;
  bool awake_ = false;
  bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool dying_ = false;     // being destroyed right now
  size_t sceneIndex_ = 0;  // place in the scene's update order
};

}  // namespace engine
