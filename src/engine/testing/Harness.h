// Test harness: a fresh engine and scene on the headless back end, a temporary data folder,
// a fixed clock, seeded random numbers and captured log lines; frames are stepped by hand.
// The platform state is the one PlatformServices::Reset gives (clock kTestClockSeconds,
// seed kTestSeed, network reachable, 1080 x 1920 screen).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TempFolder.h"

namespace engine::testing {

using LogLine = LogCapture::Line;

class Harness {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  Harness();
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Tears the scene down now (OnDisable, OnDestroy) while logs are still captured; the
  // destructor does it otherwise. Later calls to engine() are invalid.
  void DestroyEngine();

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene(); }
  HeadlessBackend& backend() { return *backend_; }
  const std::string& dataDir() const { return dataDir_.path(); }

  void Step(float dt = kFrame);
  void StepFrames(int frames, float dt = kFrame);
  // Steps whole frames of `dt` until at least `seconds` of real time have passed.
  void StepSeconds(float seconds, float dt = kFrame);

  const std::vector<LogLine>& logs() const { return log_->lines(); }
  bool HasLog(std::string_view substring) const { return log_->Has(substring); }
  int CountLogs(std::string_view substring) const { return log_->Count(substring); }
  void ClearLogs() { log_->Clear(); }

 private:
  TempFolder dataDir_;
  std::unique_ptr<LogCapture> log_;  // made after the log is reset, so it sees only this run
  HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
