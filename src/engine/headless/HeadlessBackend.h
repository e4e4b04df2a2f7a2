// Back end without a window, for tests and tools: frames are counted, pauses can be queued.
#pragma once

#include <vector>

#include "engine/core/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
 public:
  void PollEvents(Engine& engine) override;
  void Render(Scene& scene) override;
  void Present() override {}

  // Delivered as a pause (or resume) notification in the next frame's event step.
  void QueuePause(bool paused) { pauses_.push_back(paused); }
  int framesRendered() const { return framesRendered_; }

 private:
  std::vector<bool> pauses_;
  int framesRendered_ = 0;
};

}  // namespace engine
