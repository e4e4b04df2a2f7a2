// Builds the "ads_not_ready" popup: no video is ready to watch yet.
#include "scene/AdsNotReadyPopupBuilder.h"

#include "scene/PopupKit.h"

namespace lumo::pathgrid {

// Creates the popup first because the title, text and buttons are all attached to it, then returns
// its entry under the id it was created with.
PopupManager::PopupInfo AdsNotReadyPopupBuilder::Build(engine::Scene& scene, engine::Transform* layer) {
  auto* popup = PopupKit::Create<Popup>(scene, layer, "ads_not_ready", {PopupKit::kPanelWidth, 640.0f});
  PopupKit::Title(scene, popup, "NO VIDEO YET");
  PopupKit::Body(scene, popup, "There is no video to watch right now. Please try again in a moment.", 200.0f, 200.0f);
  // MainButton hands back the new button, which Cancels then ties to this popup.
  PopupKit::Cancels(PopupKit::MainButton(scene, popup, "okButton", "OK", 0.0f, 60.0f, 420.0f), popup);
  PopupKit::CloseButton(scene, popup);
  return PopupKit::Info("ads_not_ready", popup);
}

}  // namespace lumo::pathgrid
