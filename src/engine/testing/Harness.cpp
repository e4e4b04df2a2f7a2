// Harness: sets the process-wide engine state to a known start and restores it afterwards.
#include "engine/testing/Harness.h"

#include <cmath>

#include "engine/platform/PlatformServices.h"

namespace engine::testing {

Harness::Harness() {
  Log::ResetForTests();
  log_ = std::make_unique<LogCapture>();
  PlatformServices::Reset(dataDir_.path());
  auto backend = std::make_unique<HeadlessBackend>();
  // Taken before the move below hands the backend's ownership over.
  backend_ = backend.get();
  engine_ = std::make_unique<Engine>(std::move(backend));
}

Harness::~Harness() {
  // The engine goes first, while the log capture still exists.
  DestroyEngine();
  log_.reset();
  Log::ResetForTests();
}

void Harness::DestroyEngine() { engine_.reset(); }

void Harness::Step(float dt) { engine_->Step(dt); }

void Harness::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Harness::StepSeconds(float seconds, float dt) {
  // A part step counts as a whole one, but the small subtraction keeps a quotient that rounding
  // left at 3.00001 to 3 steps instead of 4.
  StepFrames(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt);
}

}  // namespace engine::testing
