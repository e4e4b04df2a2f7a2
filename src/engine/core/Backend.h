// What the Engine needs from a platform back end: events in, frames out.
#pragma once

namespace engine {

class Engine;
class Scene;

class Backend {
 public:
  virtual ~Backend() = default;
  // Reads the platform's events and hands them on (pointer and keys to the input queue,
  // pause and resume to Engine::SendPause, quit to Application).
  virtual void PollEvents(Engine& engine) = 0;
  // Draws the scene into the back buffer.
  virtual void Render(Scene& scene) = 0;
  // Shows the back buffer.
  virtual void Present() = 0;
};

}  // namespace engine
