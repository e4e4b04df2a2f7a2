// Builds the "not_enough_stars_currency" popup: the player cannot afford a home task yet.
#include "scene/NotEnoughStarsPopupBuilder.h"

#include "scene/PopupKit.h"

namespace lumo::pathgrid {

// Stacks a title, a message and an OK button on a 640-unit panel; OK and the close button both
// cancel.
PopupManager::PopupInfo NotEnoughStarsPopupBuilder::Build(engine::Scene& scene, engine::Transform* layer) {
  auto* popup = PopupKit::Create<Popup>(scene, layer, "not_enough_stars_currency", {PopupKit::kPanelWidth, 640.0f});
  PopupKit::Title(scene, popup, "NOT ENOUGH STARS");
  // The message ends 400 units down and the 150-unit button starts 430 down (640 - 60 - 150),
  // leaving a gap of 30.
  PopupKit::Body(scene, popup, "Every solved level earns a star. Solve a few more, then come back to buy this.", 200.0f,
                 200.0f);
  PopupKit::Cancels(PopupKit::MainButton(scene, popup, "okButton", "OK", 0.0f, 60.0f, 420.0f), popup);
  PopupKit::CloseButton(scene, popup);
  return PopupKit::Info("not_enough_stars_currency", popup);
}

}  // namespace lumo::pathgrid
