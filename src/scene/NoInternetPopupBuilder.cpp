// Builds the "no_internet" popup: the player needs a connection for what they asked.
#include "scene/NoInternetPopupBuilder.h"

#include "scene/PopupKit.h"

namespace lumo::pathgrid {

PopupManager::PopupInfo NoInternetPopupBuilder::Build(engine::Scene& scene, engine::Transform* layer) {
  auto* popup = PopupKit::Create<Popup>(scene, layer, "no_internet", {PopupKit::kPanelWidth, 640.0f});
  PopupKit::Title(scene, popup, "NO CONNECTION");
  PopupKit::Body(scene, popup, "This needs the internet. Check your connection and try again.", 200.0f, 200.0f);
  PopupKit::Cancels(PopupKit::MainButton(scene, popup, "okButton", "OK", 0.0f, 60.0f, 420.0f), popup);
  PopupKit::CloseButton(scene, popup);
  return PopupKit::Info("no_internet", popup);
}

}  // namespace lumo::pathgrid
