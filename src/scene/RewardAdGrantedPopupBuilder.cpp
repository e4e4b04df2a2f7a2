// Builds the "reward_ad_granted" popup: thanks for watching, the reward is in.
#include "scene/RewardAdGrantedPopupBuilder.h"

#include "scene/PopupKit.h"

namespace lumo::pathgrid {

// Puts together a plain message popup with one main button and a close button, both without an
// extra action, and returns its record; the id given to Create is repeated in Info, so the two
// literals must change together.
PopupManager::PopupInfo RewardAdGrantedPopupBuilder::Build(engine::Scene& scene, engine::Transform* layer) {
  auto* popup = PopupKit::Create<Popup>(scene, layer, "reward_ad_granted", {PopupKit::kPanelWidth, 640.0f});
  PopupKit::Title(scene, popup, "HINT UNLOCKED!");
  PopupKit::Body(scene, popup, "Thanks for watching. Tap the hint button on the board to use it.", 200.0f, 200.0f);
  PopupKit::Cancels(PopupKit::MainButton(scene, popup, "okButton", "GREAT", 0.0f, 60.0f, 420.0f), popup);
  PopupKit::CloseButton(scene, popup);
  return PopupKit::Info("reward_ad_granted", popup);
}

}  // namespace lumo::pathgrid
