// Builds a notice popup: a title, the message given when it is shown, and an OK button.
#include "scene/NoticePopupBuilder.h"

#include "engine/ui/Text.h"
#include "scene/PopupKit.h"
#include "screens/NoticePopup.h"

namespace lumo::pathgrid {

PopupManager::PopupInfo NoticePopupBuilder::Build(engine::Scene& scene, engine::Transform* layer, const std::string& id,
                                                  const std::string& title) {
  auto* popup = PopupKit::Create<NoticePopup>(scene, layer, id, {PopupKit::kPanelWidth, 900.0f});
  PopupKit::Title(scene, popup, title);
  // Room for a long folder or file name and the reason.
  popup->messageText = PopupKit::Body(scene, popup, "", 190.0f, 470.0f);
  PopupKit::Cancels(PopupKit::MainButton(scene, popup, "okButton", "OK", 0.0f, 60.0f, 420.0f), popup);
  PopupKit::CloseButton(scene, popup);
  return PopupKit::Info(id, popup);
}

}  // namespace lumo::pathgrid
