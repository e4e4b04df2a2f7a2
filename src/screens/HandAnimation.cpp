// A pointing hand that slides from its resting place down-left and back, over and over.
#include "screens/HandAnimation.h"

#include "engine/core/Transform.h"
#include "screens/Tween.h"

namespace {
constexpr float kOffsetX = -20.0f;
constexpr float kOffsetY = 20.0f;
constexpr float kLeg = 0.5f;
}  // namespace

void HandAnimation::OnEnable() {
  if (runningRoutine) StopRoutine(runningRoutine);
  runningRoutine = StartRoutine(Slide());
}

void HandAnimation::OnDisable() {
  if (runningRoutine) StopRoutine(runningRoutine);
  runningRoutine = {};
}

engine::Routine HandAnimation::Slide() {
  const engine::Vector3 start{static_cast<float>(startX), static_cast<float>(startY), 0.0f};
  const engine::Vector3 end{start.x + kOffsetX, start.y + kOffsetY, 0.0f};
  engine::Transform* t = transform();
  // k runs 0..1 from start to end.
  auto place = [t, start, end](float k) {
    t->SetLocalPosition({start.x + (end.x - start.x) * k, start.y + (end.y - start.y) * k, 0.0f});
  };
  while (true) {
    t->SetLocalPosition(start);
    co_await Tween::Linear(0.0f, 1.0f, kLeg, place);
    t->SetLocalPosition(end);
    co_await Tween::Linear(1.0f, 0.0f, kLeg, place);
  }
}
