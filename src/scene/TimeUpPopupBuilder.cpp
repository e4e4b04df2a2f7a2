// Builds the "time_up" popup: the challenge clock ran out; the run's crowns, today's best, 30
// more seconds for an advert (once a run), and the score's submission to the leaderboard.
#include "scene/TimeUpPopupBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/PopupKit.h"
#include "screens/ChallengeScreen.h"
#include "screens/TimeUpPopup.h"
#include "ui/ScreenManager.h"

namespace lumo::pathgrid {

namespace {

// After the score is in (or could not be sent), the board shows where the run stands.
void ShowLeaderboard() {
  if (ScreenManager::Exists()) ScreenManager::Instance()->Show(ChallengeScreen::kId);
}

}  // namespace

PopupManager::PopupInfo TimeUpPopupBuilder::Build(engine::Scene& scene, engine::Transform* layer) {
  auto* popup = PopupKit::Create<TimeUpPopup>(scene, layer, "time_up", {PopupKit::kPanelWidth, 1240.0f});
  // Ended only by its own buttons: the run's score must not be lost to a stray back key.
  popup->canAndroidBackClosePopup = false;
  PopupKit::Title(scene, popup, "TIME'S UP!");
  PopupKit::Body(scene, popup, "Crowns this run", 200.0f, 70.0f);
  engine::Text* score =
      PopupKit::Label(scene, PopupKit::PanelOf(popup), "scoreText", "0", 130, PopupKit::kAccent, 280.0f, 160.0f);
  score->bold = true;
  popup->scoreText = score;
  PopupKit::Label(scene, PopupKit::PanelOf(popup), "todayBestCaption", "Today's best", PopupKit::kBodyFont,
                  PopupKit::kSoftText, 450.0f, 60.0f);
  popup->todayBestText =
      PopupKit::Label(scene, PopupKit::PanelOf(popup), "todayBestText", "0", 70, PopupKit::kSoftText, 510.0f, 90.0f);
  engine::Ref<TimeUpPopup> self(popup);
  engine::Button* more = PopupKit::QuietButton(scene, popup, "watchAdsButton", "+30 s  WATCH AD", 0.0f, 440.0f, 640.0f);
  more->onClick.AddListener([self] {
    if (self) self->WatchAds();
  });
  popup->watchAdsButton = more->gameObject();
  engine::Button* submit =
      PopupKit::MainButton(scene, popup, "submitScoreButton", "SUBMIT SCORE", 0.0f, 260.0f, 640.0f);
  submit->onClick.AddListener([self] {
    if (!self) return;
    self->Hide(false);
    self->SubmitScore([](bool) { ShowLeaderboard(); });
  });
  PopupKit::Cancels(PopupKit::QuietButton(scene, popup, "closeButton", "CLOSE", 0.0f, 80.0f, 640.0f), popup,
                    [] { ShowLeaderboard(); });
  return PopupKit::Info("time_up", popup);
}

}  // namespace lumo::pathgrid
