// Clickable elements.
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Turns pointer events into a tint and a click callback. Down records which pointer holds the
// button, enter and exit from that pointer set whether it is inside, and up ends the press. The
// tint is always derived afresh from these flags and from whether the button is interactable.
void Button::Awake() {
  gameObject()->AddComponent<RectTransform>();
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ApplyTint();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::Combined(transform()).interactable; }

void Button::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  pressed_ = true;
  inside_ = true;
  pressPointer_ = e.pointerId;
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData& e) {
  if (e.pointerId != pressPointer_) return;
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
  // Checked again because up handlers run before the click and may have disabled the button.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData& e) {
  if (pressed_ && e.pointerId == pressPointer_) inside_ = true;
  ApplyTint();
}

void Button::OnPointerExit(PointerEventData& e) {
  if (e.pointerId == pressPointer_) inside_ = false;
  ApplyTint();
}

// The interactable flag, the colours or a group above can change without any pointer event, so the
// tint is refreshed on each update.
void Button::Update() { ApplyTint(); }

void Button::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Button::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  g->tint = !IsInteractable() ? disabledColor : (isPressed() ? pressedColor : normalColor);
}

}  // namespace engine
