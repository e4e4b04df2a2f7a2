// A steady pulse: the element grows from one scale to another and back, for as long as it is on.
#include "screens/ScaleAnimation.h"

#include "screens/Tween.h"

void ScaleAnimation::Awake() { rt = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>()); }

void ScaleAnimation::OnEnable() { StartRoutine(Pulse()); }

void ScaleAnimation::SetScale(float s) {
  if (rt) rt->SetLocalScale({s, s, 1.0f});
}

engine::Routine ScaleAnimation::Pulse() {
  // The routine stops with the object, so `this` outlives every step.
  auto apply = [this](float s) { SetScale(s); };
  while (true) {
    SetScale(startScale);
    co_await Tween::Linear(startScale, endScale, time, apply);
    SetScale(endScale);
    co_await Tween::Linear(endScale, startScale, time, apply);
    SetScale(startScale);
    // A zero time would never let a frame pass.
    if (time <= 0.0f) co_await engine::NextFrame();
  }
}
