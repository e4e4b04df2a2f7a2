// A popup that tells the player of a problem they can do something about (a data folder that
// cannot be written, a level file that cannot be played): its message is given when shown.
#pragma once

#include "engine/core/Ref.h"
#include "ui/Popup.h"

namespace engine {
class Text;
}

namespace lumo::pathgrid {

class NoticePopup : public Popup {
 public:
  engine::Ref<engine::Text> messageText;

  // inData: [message (string)]; without one the built message stays.
  void OnShowing(const engine::Boxed& inData) override;
};

}  // namespace lumo::pathgrid
