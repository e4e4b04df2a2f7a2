// Base of every full-size screen: show and hide transitions and visibility.
#include "ui/Screen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace lumo {

void Screen::Initialize() {}
void Screen::OnShowing() {}
void Screen::OnHiding() {}

void Screen::Show(bool back, bool immediate) {
  Transition(showTransition, back, immediate, true);
  OnShowing();
}

void Screen::Hide(bool back, bool immediate) {
  Transition(hideTransition, back, immediate, false);
  OnHiding();
}

void Screen::Transition(const TransitionInfo& info, bool back, bool immediate, bool show) {
  StopRunningTransition();
  if (!info.animate) {
    SetVisibility(show);
  } else {
    // Visible while it animates, also when it is on its way out.
    SetVisibility(true);
    const float duration = immediate ? 0.0f : info.animationDuration;
    if (info.animationType == TransitionInfo::Type::Swipe)
      StartSwipeAnimation(info, show, back, duration);
    else
      StartFadeAnimation(info, show, duration);
    if (immediate && !show) SetVisibility(false);
  }
  info.onTransition.Invoke();
}

// A transition takes over from the one still running, whatever its kind (or none): the old
// animation stops with the screen at rest (x 0, where a swipe-in ends), so that its end cannot
// fade, hide or move the screen shown since (a hide cut short by an instant show, or the
// immediate hide at start-up, whose zero-length animation ends on the next frame).
void Screen::StopRunningTransition() {
  UIAnimation* running = transitionAnimation.get();
  transitionAnimation = {};
  if (!running || running->isDestroyed) return;
  running->DestroyAnimation();
  if (running->type == UIAnimation::Type::PositionX) running->SetValue(0.0f);
}

void Screen::Configure(UIAnimation* animation, const TransitionInfo& info, bool show) {
  transitionAnimation = engine::Ref<UIAnimation>(animation);
  animation->style = info.animationStyle;
  animation->animationCurve = info.animationCurve;
  animation->startOnFirstFrame = true;
  // Only a hide has a finished callback.
  animation->OnAnimationFinished = nullptr;
  if (!show) {
    engine::Ref<Screen> self(this);
    animation->OnAnimationFinished = [self](engine::GameObject*) {
      if (self) self->SetVisibility(false);
    };
  }
  animation->Play();
}

void Screen::StartFadeAnimation(const TransitionInfo& info, bool show, float duration) {
  UIAnimation* fade = UIAnimation::Alpha(CG(), show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, duration);
  Configure(fade, info, show);
}

void Screen::StartSwipeAnimation(const TransitionInfo& info, bool show, bool back, float duration) {
  engine::RectTransform* rt = RectT();
  if (!rt) return;
  const float w = rt->rect().width;
  // Forward: enter from the right, leave to the left; back: the mirror image.
  const float from = show ? (back ? -w : w) : 0.0f;
  const float to = show ? 0.0f : (back ? w : -w);
  Configure(UIAnimation::PositionX(rt, from, to, duration), info, show);
}

void Screen::SetVisibility(bool isVisible) {
  engine::CanvasGroup* cg = CG();
  cg->alpha = isVisible ? 1.0f : 0.0f;
  cg->interactable = isVisible;
  cg->blocksRaycasts = isVisible;
}

}  // namespace lumo
