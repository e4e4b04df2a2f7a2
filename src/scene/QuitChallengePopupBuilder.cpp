// Builds the "quit_challenge" popup: leaving a running challenge asks first.
#include "scene/QuitChallengePopupBuilder.h"

#include "game/GameManager.h"
#include "scene/PopupKit.h"
#include "ui/ScreenManager.h"

namespace lumo::pathgrid {

PopupManager::PopupInfo QuitChallengePopupBuilder::Build(SceneParts& parts) {
  auto* popup =
      PopupKit::Create<Popup>(parts.scene, parts.popupLayer, "quit_challenge", {PopupKit::kPanelWidth, 760.0f});
  PopupKit::Title(parts.scene, popup, "QUIT CHALLENGE?");
  PopupKit::Body(parts.scene, popup, "The clock stops and this run's crowns will not count.", 200.0f, 150.0f);
  PopupKit::Cancels(PopupKit::MainButton(parts.scene, popup, "keepPlayingButton", "KEEP PLAYING", 0.0f, 230.0f, 560.0f),
                    popup);
  // Quitting stops the clock and goes back to the main menu: the run is over.
  PopupKit::Cancels(PopupKit::QuietButton(parts.scene, popup, "quitButton", "QUIT", 0.0f, 60.0f, 560.0f), popup, [] {
    if (GameManager::Exists()) GameManager::Instance()->timerIsRunning = false;
    if (ScreenManager* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr) {
      screens->Show(screens->homeScreenId, true, false);
      screens->ClearBackStack();
    }
  });
  PopupKit::CloseButton(parts.scene, popup);
  return PopupKit::Info("quit_challenge", popup);
}

}  // namespace lumo::pathgrid
