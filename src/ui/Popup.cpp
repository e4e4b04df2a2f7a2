// Base of every popup: show/hide state machine and its fade and zoom animations.
#include "ui/Popup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "ui/PopupManager.h"
#include "ui/UIAnimation.h"

namespace lumo {

void Popup::Initialize() {
  gameObject()->SetActive(false);
  CG()->alpha = 0.0f;
  state = State::Hidden;
}

void Popup::OnShowing(const engine::Boxed&) {}

void Popup::OnHiding() {
  if (PopupManager* manager = PopupManager::Instance()) manager->OnPopupHiding(this);
}

bool Popup::Show() { return Show({}, nullptr); }

bool Popup::Show(const engine::Boxed& inData, PopupClosed closed) {
  if (state != State::Hidden) return false;
  callback = std::move(closed);
  state = State::Showing;
  gameObject()->SetActive(true);
  if (animType == AnimType::Zoom)
    DoZoomAnim();
  else
    DoFadeAnim();
  OnShowing(inData);
  return true;
}

void Popup::DoFadeAnim() {
  UIAnimation* fade = UIAnimation::Alpha(CG(), 0.0f, 1.0f, animDuration);
  fade->startOnFirstFrame = true;
  fade->style = UIAnimation::Style::Linear;
  engine::Ref<Popup> self(this);
  fade->OnAnimationFinished = [self](engine::GameObject*) {
    if (self) self->state = State::Shown;
  };
  fade->Play();
}

void Popup::DoZoomAnim() {
  engine::Ref<Popup> self(this);
  auto shown = [self](engine::GameObject*) {
    if (self) self->state = State::Shown;
  };
  UIAnimation* fade = UIAnimation::Alpha(CG(), 0.0f, 1.0f, animDuration);
  fade->startOnFirstFrame = true;
  fade->style = UIAnimation::Style::EaseOut;
  // Without an inner panel only the fade runs, and it ends the showing.
  fade->OnAnimationFinished = nullptr;
  if (!animContainer) fade->OnAnimationFinished = shown;
  fade->Play();
  if (!animContainer) return;
  UIAnimation* scaleX = UIAnimation::ScaleX(animContainer.get(), 0.0f, 1.0f, animDuration);
  UIAnimation* scaleY = UIAnimation::ScaleY(animContainer.get(), 0.0f, 1.0f, animDuration);
  for (UIAnimation* scale : {scaleX, scaleY}) {
    scale->startOnFirstFrame = true;
    scale->style = UIAnimation::Style::Custom;
    scale->animationCurve = animCurve;
  }
  scaleY->OnAnimationFinished = shown;
  scaleX->Play();
  scaleY->Play();
}

void Popup::Hide(bool cancelled) { Hide(cancelled, {}); }

void Popup::Hide(bool cancelled, const engine::Boxed& outData) {
  if (state == State::Hidden || state == State::Hidding) return;
  if (state == State::Showing) {
    // The show animation stops where it is.
    UIAnimation::DestroyAllAnimations(gameObject());
    if (animContainer) UIAnimation::DestroyAllAnimations(animContainer->gameObject());
  }
  state = State::Hidding;
  if (callback) {
    // Runs before the hide animation and before the manager forgets the popup, so it may
    // show another popup at once. A copy: the callback may replace the stored one.
    PopupClosed closed = callback;
    closed(cancelled, outData);
  }
  UIAnimation* fade = UIAnimation::Alpha(CG(), 1.0f, 0.0f, animDuration);
  fade->startOnFirstFrame = true;
  fade->style = UIAnimation::Style::EaseOut;
  engine::Ref<Popup> self(this);
  fade->OnAnimationFinished = [self](engine::GameObject*) {
    if (!self) return;
    self->state = State::Hidden;
    self->gameObject()->SetActive(false);
  };
  fade->Play();
  OnHiding();
}

void Popup::HideWithAction(const std::string& action) { Hide(false, engine::Boxed{std::any(action)}); }

}  // namespace lumo
