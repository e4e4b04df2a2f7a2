// Sits on a switch's handle and takes drags, so that a drag started on the handle stays with the switch.
#include "ui/ToggleSliderHandle.h"

namespace lumo {

void ToggleSliderHandle::OnDrag(engine::PointerEventData&) {}

}  // namespace lumo
