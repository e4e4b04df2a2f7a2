// The main loop: owns the current scene and a back end and steps frames in a fixed order.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Backend.h"
#include "engine/Scene.h"

namespace engine {

class Engine {
 public:
  // Points in the frame where other engine parts (input, event system, layout) hook in.
  enum class Phase {
    Events,        // after the back end delivered its events, before Start
    BeforeRender,  // after routines and delayed calls, before the back end renders
    EndOfFrame,    // after destroys took effect
  };

  explicit Engine(std::unique_ptr<Backend> backend);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The Engine made last that is still alive, or null.
  static Engine* Current();

  Scene& scene() const { return *scene_; }
  Backend& backend() const { return *backend_; }

  // Replaces the scene by a fresh one; objects kept with DontDestroyOnLoad move over, the rest
  // are destroyed. Only between frames (inside a frame it logs an error and does nothing).
  Scene& NewScene();

  // One frame of `dt` seconds of real time:
  // 1. back-end events, Events hooks; 2. Start; 3. Update; 4. routines and delayed calls;
  // 5. BeforeRender hooks, render, present; 6. end-of-frame waits, destroys, EndOfFrame hooks.
  void Step(float dt);
  bool inFrame() const { return inFrame_; }

  // OnApplicationPause(paused) to every active, enabled behaviour.
  void SendPause(bool paused);
  // The exit path: OnApplicationQuit to every active, enabled behaviour, then the scene is torn
  // down (OnDisable, OnDestroy). Later Steps run an empty scene. Asked inside a frame, it
  // happens once that frame has ended, so the routine or call that asked is not freed mid-run.
  void Shutdown();

  int AddHook(Phase phase, std::function<void()> hook);
  void RemoveHook(int id);

 private:
  struct Hook {
    int id;
    Phase phase;
    std::function<void()> run;
  };
  void RunHooks(Phase phase);

  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Scene> scene_;
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  bool inFrame_ = false;
  bool shutDown_ = false;
  bool shutdownPending_ = false;  // asked inside a frame

  static inline Engine* current_ = nullptr;
};

}  // namespace engine
