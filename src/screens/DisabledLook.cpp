// Dims a button while it cannot be pressed.
#include "screens/DisabledLook.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace lumo::pathgrid {

void DisabledLook::Update() {
  if (!button || !group) return;
  // Its own flag only: a fading screen above must not count as disabled.
  group->alpha = button->interactable ? 1.0f : disabledAlpha;
}

}  // namespace lumo::pathgrid
