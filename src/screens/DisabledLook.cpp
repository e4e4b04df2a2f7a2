// Dims a button while it cannot be pressed.
#include "screens/DisabledLook.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace lumo::pathgrid {

void DisabledLook::Update() {
  if (!button || !group) return;
  // Its own flag only (a fading screen above must not count as disabled), and only when the
  // flag changes, so that fades of the button's own group are left alone.
  if (button->interactable == shownInteractable_) return;
  shownInteractable_ = button->interactable;
  group->alpha = shownInteractable_ ? 1.0f : disabledAlpha;
}

}  // namespace lumo::pathgrid
