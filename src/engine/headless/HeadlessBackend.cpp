// HeadlessBackend: delivers queued pauses and counts frames.
#include "engine/headless/HeadlessBackend.h"

#include "engine/core/Engine.h"

namespace engine {

void HeadlessBackend::PollEvents(Engine& engine) {
  std::vector<bool> pauses = std::move(pauses_);
  pauses_.clear();
  for (bool paused : pauses) engine.SendPause(paused);
}

void HeadlessBackend::Render(Scene& scene) {
  (void)scene;
  ++framesRendered_;
}

}  // namespace engine
