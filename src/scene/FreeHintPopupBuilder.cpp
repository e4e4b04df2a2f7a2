// Builds the "free_hint" popup: after two resets, a free hint for watching a short video.
#include "scene/FreeHintPopupBuilder.h"

#include "ads/MeditationAdsManager.h"
#include "engine/ui/Button.h"
#include "scene/GameContent.h"
#include "scene/PopupKit.h"

namespace lumo::pathgrid {

PopupManager::PopupInfo FreeHintPopupBuilder::Build(SceneParts& parts) {
  auto* popup = PopupKit::Create<Popup>(parts.scene, parts.popupLayer, "free_hint", {PopupKit::kPanelWidth, 860.0f});
  PopupKit::Title(parts.scene, popup, "STUCK?");
  PopupKit::Icon(parts.scene, PopupKit::PanelOf(popup), "hintIcon", parts.content.menuStyle.icons, "hint",
                 PopupKit::kAccent, {0, 170}, {170, 170});
  PopupKit::Body(parts.scene, popup, "Watch a short video and get a free hint.", 420.0f, 110.0f);
  // The advert manager checks the connection and the video, grants the hint and says so.
  PopupKit::Cancels(PopupKit::MainButton(parts.scene, popup, "watchVideoButton", "WATCH VIDEO", 0.0f, 230.0f, 560.0f),
                    popup, [] {
                      if (MeditationAdsManager* ads = MeditationAdsManager::instance())
                        ads->ShowRewardedVideoAds(MeditationAdsManager::kHint);
                    });
  PopupKit::Cancels(PopupKit::QuietButton(parts.scene, popup, "noThanksButton", "NO THANKS", 0.0f, 60.0f, 560.0f),
                    popup);
  PopupKit::CloseButton(parts.scene, popup);
  return PopupKit::Info("free_hint", popup);
}

}  // namespace lumo::pathgrid
