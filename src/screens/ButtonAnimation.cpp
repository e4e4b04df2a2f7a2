// A button that breathes: after a second it grows a little and settles back, every two seconds.
#include "screens/ButtonAnimation.h"

#include "engine/core/Transform.h"
#include "screens/Tween.h"

namespace {
constexpr float kFirstWait = 1.0f;
constexpr float kHalfBreath = 0.3f;
constexpr float kGrownScale = 1.05f;
constexpr float kRest = 2.0f;
}  // namespace

void ButtonAnimation::OnEnable() { runningRoutine = StartRoutine(Breathe()); }

void ButtonAnimation::OnDisable() {
  if (runningRoutine) StopRoutine(runningRoutine);
  runningRoutine = {};
}

engine::Routine ButtonAnimation::Breathe() {
  co_await engine::WaitForSeconds(kFirstWait);
  engine::Transform* t = transform();
  auto scaleTo = [t](float s) { t->SetLocalScale({s, s, 1.0f}); };
  while (true) {
    scaleTo(1.0f);
    co_await Tween::Linear(1.0f, kGrownScale, kHalfBreath, scaleTo);
    scaleTo(kGrownScale);
    co_await Tween::Linear(kGrownScale, 1.0f, kHalfBreath, scaleTo);
    scaleTo(1.0f);
    co_await engine::WaitForSeconds(kRest);
  }
}
