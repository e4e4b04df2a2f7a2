// Base of UI components: rect transform and canvas group access, canned shake/pulse/twist.
#include "ui/UIElementBehaviour.h"

#include "engine/core/GameObject.h"
#include "ui/UIAnimation.h"

namespace lumo {

// Gives UI components shake, pulse and twist effects built from UIAnimation tweens. Each effect is
// a routine that plays a tween, waits for its length, then plays the next; the stored handle lets
// a new call stop the old routine first. The factories return the live tween of the same type, so
// the steps of an effect retarget it instead of piling up. Without a rect transform RectT gives
// null, and the effects run their waits without moving anything.
engine::RectTransform* UIElementBehaviour::RectT() const { return dynamic_cast<engine::RectTransform*>(transform()); }

engine::CanvasGroup* UIElementBehaviour::CG() {
  if (!canvasGroup) {
    engine::CanvasGroup* cg = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!cg) cg = gameObject()->AddComponent<engine::CanvasGroup>();
    canvasGroup = engine::Ref<engine::CanvasGroup>(cg);
  }
  return canvasGroup.get();
}

void UIElementBehaviour::ShakeLeft(float origX, float animDuration, float shakeForce) {
  if (UIAnimation* a = UIAnimation::PositionX(RectT(), origX - shakeForce, animDuration)) a->Play();
}

void UIElementBehaviour::ShakeRight(float origX, float animDuration, float shakeForce) {
  if (UIAnimation* a = UIAnimation::PositionX(RectT(), origX + shakeForce, animDuration)) a->Play();
}

void UIElementBehaviour::Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
  // Stops only the routine; a tween in flight goes on until the new routine's first step retargets
  // it.
  if (shakeRoutine) StopRoutine(shakeRoutine);
  shakeRoutine = StartRoutine(ShakeRoutine(origX, shakeAmount, shakeForce, shakeAnimDuration));
}

engine::Routine UIElementBehaviour::ShakeRoutine(float origX, int shakeAmount, float shakeForce,
                                                 float shakeAnimDuration) {
  // With origX 100, force 10 and amount 3 the targets are 90, 110, 90 and finally 100; an amount
  // of 0 goes straight to the last.
  for (int i = 0; i < shakeAmount; ++i) {
    if (i % 2 == 0)
      ShakeLeft(origX, shakeAnimDuration, shakeForce);
    else
      ShakeRight(origX, shakeAnimDuration, shakeForce);
    co_await engine::WaitForSeconds(shakeAnimDuration);
  }
  if (UIAnimation* a = UIAnimation::PositionX(RectT(), origX, shakeAnimDuration)) a->Play();
  shakeRoutine = {};
}

void UIElementBehaviour::Pulse(engine::Vector2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration) {
  if (pulseRoutine) StopRoutine(pulseRoutine);
  pulseRoutine = StartRoutine(PulseRoutine(origScale, pulseAmount, pulseForce, pulseAnimDuration));
}

engine::Routine UIElementBehaviour::PulseRoutine(engine::Vector2 origScale, int pulseAmount, float pulseForce,
                                                 float pulseAnimDuration) {
  // A pulse is a way out and a way back: 0.4 seconds give 0.2 for each. pulseForce is a factor, so
  // 1.2 on a scale of 1 peaks at 1.2.
  const float half = pulseAnimDuration * 0.5f;
  auto scaleTo = [this, half](float x, float y) {
    if (UIAnimation* a = UIAnimation::ScaleX(RectT(), x, half)) a->Play();
    if (UIAnimation* a = UIAnimation::ScaleY(RectT(), y, half)) a->Play();
  };
  for (int i = 0; i < pulseAmount; ++i) {
    scaleTo(origScale.x * pulseForce, origScale.y * pulseForce);
    co_await engine::WaitForSeconds(half);
    scaleTo(origScale.x, origScale.y);
    co_await engine::WaitForSeconds(half);
  }
  pulseRoutine = {};
}

void UIElementBehaviour::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
  if (twistRoutine) StopRoutine(twistRoutine);
  twistRoutine = StartRoutine(TwistRoutine(twistAmount, twistForce, twistAnimDuration));
}

engine::Routine UIElementBehaviour::TwistRoutine(int twistAmount, float twistForce, float twistAnimDuration) {
  auto rotate = [this, twistAnimDuration](float from, float to) {
    if (UIAnimation* a = UIAnimation::RotationZ(RectT(), from, to, twistAnimDuration)) a->Play();
  };
  rotate(0.0f, -twistForce);
  co_await engine::WaitForSeconds(twistAnimDuration);
  float lastTarget = twistForce;
  for (int i = 0; i < twistAmount; ++i) {
    const bool even = i % 2 == 0;
    // Each swing starts where the last one ended: with force 15 and amount 2 the angles go 0 to
    // -15, -15 to 15, 15 to -15, then -15 to 0.
    lastTarget = even ? twistForce : -twistForce;
    rotate(-lastTarget, lastTarget);
    co_await engine::WaitForSeconds(twistAnimDuration);
  }
  rotate(lastTarget, 0.0f);
  twistRoutine = {};
}

}  // namespace lumo
