// Notice popup: the message of this showing replaces the built one.
#include "screens/NoticePopup.h"

#include <string>

#include "engine/ui/Text.h"

namespace lumo::pathgrid {

void NoticePopup::OnShowing(const engine::Boxed& inData) {
  Popup::OnShowing(inData);
  if (inData.empty()) return;
  const std::string* message = engine::Unbox<std::string>(inData[0]);
  if (engine::Text* text = messageText.get(); text && message) text->text = *message;
}

}  // namespace lumo::pathgrid
