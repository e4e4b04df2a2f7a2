// The two-tab bar under the main and home-decoration screens; the banner elsewhere.
#include "screens/BottomBar.h"

#include "ads/MeditationAdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/ScreenIds.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimation.h"

using lumo::ScreenManager;
using lumo::UIAnimation;
using lumo::pathgrid::ScreenIds;

void BottomBar::Start() {
  if (ScreenManager* screens = ScreenManager::Instance()) {
    engine::Ref<BottomBar> self(this);
    switchListener_ = screens->OnSwitchingScreens.AddListener([self](std::string from, std::string to) {
      if (self) self->OnSwitchingScreens(from, to);
    });
  }
}

void BottomBar::OnDestroy() {
  if (switchListener_ && ScreenManager::Exists())
    ScreenManager::Instance()->OnSwitchingScreens.RemoveListener(switchListener_);
}

void BottomBar::Fade(float to) {
  if (!bottomBarGroup) return;
  UIAnimation* fade = UIAnimation::Alpha(bottomBarGroup.get(), to, fadeDuration);
  fade->style = UIAnimation::Style::EaseOut;
  fade->Play();
}

void BottomBar::OnSwitchingScreens(const std::string&, const std::string& to) {
  const std::string home = ScreenManager::Exists() ? ScreenManager::Instance()->HomeScreenId() : ScreenIds::kMain;
  MeditationAdsManager* ads = MeditationAdsManager::instance();
  auto highlight = [this](bool bundles) {
    if (bundleSceneHighlight) bundleSceneHighlight->SetActive(bundles);
    if (homeSceneHighlight) homeSceneHighlight->SetActive(!bundles);
  };
  if (to == home || to == ScreenIds::kHome) {
    // The bar answers taps wherever it shows: reaching the home-decoration screen from a
    // screen without the bar (the board, after a room's last task) must not leave visible
    // tabs that ignore the finger.
    if (tabs) tabs->SetActive(true);
    Fade(1.0f);
    if (bottomBarGroup) bottomBarGroup->interactable = bottomBarGroup->blocksRaycasts = true;
    highlight(to == home);
    if (ads) ads->HideBanner();
  } else {
    if (tabs) tabs->SetActive(false);
    Fade(0.0f);
    if (bottomBarGroup) bottomBarGroup->interactable = bottomBarGroup->blocksRaycasts = false;
    if (ads) ads->ShowBanner();
  }
}
