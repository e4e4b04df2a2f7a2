// Builds the "time_up" popup: the challenge clock ran out; the run's crowns and today's best.
#include "scene/TimeUpPopupBuilder.h"

#include "engine/ui/Text.h"
#include "scene/PopupKit.h"

namespace lumo::pathgrid {

PopupManager::PopupInfo TimeUpPopupBuilder::Build(engine::Scene& scene, engine::Transform* layer) {
  auto* popup = PopupKit::Create<Popup>(scene, layer, "time_up", {PopupKit::kPanelWidth, 900.0f});
  // Ended only by its own buttons: the run's score must not be lost to a stray back key.
  popup->canAndroidBackClosePopup = false;
  PopupKit::Title(scene, popup, "TIME'S UP!");
  PopupKit::Body(scene, popup, "Crowns this run", 200.0f, 70.0f);
  engine::Text* score =
      PopupKit::Label(scene, PopupKit::PanelOf(popup), "scoreText", "0", 130, PopupKit::kAccent, 280.0f, 160.0f);
  score->bold = true;
  PopupKit::Label(scene, PopupKit::PanelOf(popup), "todayBestText", "Today's best: 0", PopupKit::kBodyFont,
                  PopupKit::kSoftText, 460.0f, 70.0f);
  PopupKit::Cancels(PopupKit::MainButton(scene, popup, "okButton", "OK", 0.0f, 60.0f, 420.0f), popup);
  return PopupKit::Info("time_up", popup);
}

}  // namespace lumo::pathgrid
