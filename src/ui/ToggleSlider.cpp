// A sliding on/off switch: tap or drag its handle; colour and labels follow the handle.
#include "ui/ToggleSlider.h"

#include <algorithm>

#include "engine/ui/RectTransformUtility.h"
#include "services/Utilities.h"
#include "ui/UIAnimation.h"

namespace lumo {

// Turns taps and drags into an on/off state and keeps the handle, colour and labels in step with
// it. Pointer events go through UpdateHandlePosition, which either moves the handle or calls
// SetToggle; SetUI then paints from a fraction, 0 for off and 1 for on. Handle positions are
// measured from the centre of the slide area.
float ToggleSlider::SlideWidth() const { return handleSlideArea ? handleSlideArea->rect().width : 0.0f; }

void ToggleSlider::Start() {
  canvasCamera = engine::Ref<engine::Camera>(Utilities::GetCanvasCamera(transform()));
  SetToggle(defaultIsOn, false);
  // SetToggle returns before painting when there is no handle, so the colours and labels are set
  // here too.
  SetUI(IsOn ? 1.0f : 0.0f);
}

void ToggleSlider::Update() {
  if (!isHandleMoving && !isHandleAnimating) return;
  const float w = SlideWidth();
  // Maps the handle's x from the range -w/2 to w/2 onto 0 to 1: with w 100, x 25 gives 0.75. A
  // zero width is skipped, as it would divide by zero.
  if (handle && w > 0.0f) SetUI((handle->anchoredPosition().x + w / 2.0f) / w);
}

void ToggleSlider::SetToggle(bool on, bool animate) {
  IsOn = on;
  // Runs on every call, even when the value is unchanged, and before the handle has moved.
  if (OnValueChanged) OnValueChanged(on);
  if (!handle) return;
  const float x = (on ? 0.5f : -0.5f) * SlideWidth();
  if (animate && handleAnimSpeed > 0.0f) {
    isHandleAnimating = true;
    UIAnimation* slide = UIAnimation::PositionX(handle.get(), x, handleAnimSpeed);
    slide->style = UIAnimation::Style::EaseOut;
    engine::Ref<ToggleSlider> self(this);
    slide->OnAnimationFinished = [self, on](engine::GameObject*) {
      if (!self) return;
      self->isHandleAnimating = false;
      // Update stops painting once the flag is cleared, so the exact end state is painted here.
      self->SetUI(on ? 1.0f : 0.0f);
    };
    slide->Play();
  } else {
    handle->SetAnchoredPosition({x, 0.0f});
    SetUI(on ? 1.0f : 0.0f);
  }
}

void ToggleSlider::Toggle() { SetToggle(!IsOn, true); }

void ToggleSlider::OnPointerDown(engine::PointerEventData& eventData) {
  isHandleMoving = true;
  UpdateHandlePosition(eventData.position, false);
}

void ToggleSlider::OnDrag(engine::PointerEventData& eventData) { UpdateHandlePosition(eventData.position, false); }

void ToggleSlider::OnPointerUp(engine::PointerEventData& eventData) {
  isHandleMoving = false;
  UpdateHandlePosition(eventData.position, true);
}

void ToggleSlider::UpdateHandlePosition(engine::Vector2 screenPosition, bool dragEnded) {
  if (!handleSlideArea) return;
  engine::Vector2 local{};
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(handleSlideArea.get(), screenPosition,
                                                                   canvasCamera.get(), local);
  const float w = SlideWidth();
  const float x = std::clamp(local.x, -w / 2.0f, w / 2.0f);
  // A following handle tracks the pointer and leaves the state for the release. Otherwise the
  // state flips as soon as the pointer crosses the centre; x exactly 0 counts as off.
  if (!dragEnded && handleFollowsMouse) {
    if (handle) handle->SetAnchoredPosition({x, 0.0f});
  } else if (x > 0.0f && !IsOn) {
    SetToggle(true, true);
  } else if (x <= 0.0f && IsOn) {
    SetToggle(false, true);
  }
}

void ToggleSlider::SetUI(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (handleColorGraphic) handleColorGraphic->color = engine::Color::Lerp(handleOffColor, handleOnColor, t);
  if (onText) onText->color.a = t;
  if (offText) offText->color.a = 1.0f - t;
}

}  // namespace lumo
