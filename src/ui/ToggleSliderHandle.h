// Sits on a switch's handle and takes drags, so that a drag started on the handle stays with the switch.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace lumo {

class ToggleSliderHandle : public engine::Behaviour, public engine::IDragHandler {
 public:
  void OnDrag(engine::PointerEventData& eventData) override;
};

}  // namespace lumo
