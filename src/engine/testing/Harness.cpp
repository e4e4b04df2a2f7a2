// Harness: sets the process-wide engine state to a known start and restores it afterwards.
#include "engine/testing/Harness.h"

#include <cmath>

#include "engine/platform/PlatformServices.h"

namespace engine::testing {

Harness::Harness() {
  Log::ResetForTests();
  Log::SetMuted(true);
  logSubscription_ = Log::Subscribe([this](LogType type, const std::string& message, const std::string&) {
    logs_.push_back({type, message});
  });
  PlatformServices::Reset(dataDir_.path());
  auto backend = std::make_unique<HeadlessBackend>();
  backend_ = backend.get();
  engine_ = std::make_unique<Engine>(std::move(backend));
}

Harness::~Harness() {
  DestroyEngine();
  Log::Unsubscribe(logSubscription_);
  Log::ResetForTests();
}

void Harness::DestroyEngine() { engine_.reset(); }

void Harness::Step(float dt) { engine_->Step(dt); }

void Harness::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Harness::StepSeconds(float seconds, float dt) {
  StepFrames(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt);
}

int Harness::CountLogs(std::string_view substring) const {
  int n = 0;
  for (const LogLine& line : logs_)
    if (line.message.find(substring) != std::string::npos) ++n;
  return n;
}

}  // namespace engine::testing
