// The main loop: owns the current scene and a back end and steps frames in a fixed order.
#pragma once

#include <memory>

#include "engine/core/Backend.h"
#include "engine/core/Scene.h"

namespace engine {

class Engine {
 public:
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
  // 1. back-end events, then input through the event system; 2. Start; 3. Update; 4. routines
  // and delayed calls; 5. canvases and layouts, render, present; 6. end-of-frame waits, destroys.
  void Step(float dt);
  bool inFrame() const { return inFrame_; }

  // OnApplicationPause(paused) to every active, enabled behaviour.
  void SendPause(bool paused);
  // The exit path: OnApplicationQuit to every active, enabled behaviour, then the scene is torn
  // down (OnDisable, OnDestroy). Later Steps run an empty scene. Asked inside a frame, it
  // happens once that frame has ended, so the routine or call that asked is not freed mid-run.
  void Shutdown();

 private:
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Scene> scene_;
  bool inFrame_ = false;
  bool shutDown_ = false;
  bool shutdownPending_ = false;  // asked inside a frame

  static inline Engine* current_ = nullptr;
};

}  // namespace engine
