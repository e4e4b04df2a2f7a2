// Builds the "rate_us" popup: whether the player enjoys the game, leading to the store's rating.
#include "scene/RateUsPopupBuilder.h"

#include "game/GameManager.h"
#include "scene/GameContent.h"
#include "scene/PopupKit.h"

namespace lumo::pathgrid {

// Assembles the rating popup from PopupKit parts under the shared popup layer and returns its
// registration record under the id rate_us. Two buttons are tied to the popup through Cancels: the
// main one also carries an action that asks the game manager for the in-app review, the quiet one
// carries none.
PopupManager::PopupInfo RateUsPopupBuilder::Build(SceneParts& parts) {
  auto* popup = PopupKit::Create<Popup>(parts.scene, parts.popupLayer, "rate_us", {PopupKit::kPanelWidth, 1000.0f});
  PopupKit::Title(parts.scene, popup, "ENJOYING IT?");
  engine::Transform* panel = PopupKit::PanelOf(popup);
  // Offsets i - 2 centre the row on the panel: x runs -260, -130, 0, 130, 260, and stars 110 wide
  // leave gaps of 20.
  for (int i = 0; i < 5; ++i)
    PopupKit::Icon(parts.scene, panel, "rateStar", parts.content.menuStyle.icons, "star",
                   engine::Color(1.0f, 0.82f, 0.25f, 1.0f), {(i - 2) * 130.0f, 180.0f}, {110, 110});
  PopupKit::Body(parts.scene, popup, "A rating helps other players find Pathgrid. It only takes a moment.", 370.0f,
                 200.0f);
  PopupKit::Cancels(PopupKit::MainButton(parts.scene, popup, "rateButton", "RATE NOW", 0.0f, 230.0f, 560.0f), popup,
                    [] {
                      // The manager is looked up when the action runs, not while the scene is
                      // being built.
                      if (GameManager::Exists()) GameManager::Instance()->LaunchInAppReview();
                    });
  PopupKit::Cancels(PopupKit::QuietButton(parts.scene, popup, "laterButton", "LATER", 0.0f, 60.0f, 560.0f), popup);
  PopupKit::CloseButton(parts.scene, popup);
  return PopupKit::Info("rate_us", popup);
}

}  // namespace lumo::pathgrid
