// The free gift that opens at the start of every tenth level of a pack: hints, given as it
// opens (closing it any way keeps them), with a sparkle and a message that says how many.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/Popup.h"

namespace lumo::pathgrid {

class FreeGiftPopup : public Popup {
 public:
  static constexpr const char* kGiftSound = "gift-awarded";

  int32_t hintsInGift = 2;
  engine::Ref<engine::Text> messageText;

  void OnShowing(const engine::Boxed& inData) override;
};

}  // namespace lumo::pathgrid
