// The two-tab bar under the main screen and the home-decoration screen (bundles side, home
// decoration); on every other screen it fades away and the banner advert takes its place.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "ui/UIElementBehaviour.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

class BottomBar : public lumo::UIElementBehaviour {
 public:
  engine::Ref<engine::CanvasGroup> bottomBarGroup;
  engine::Ref<engine::GameObject> homeSceneHighlight;
  engine::Ref<engine::GameObject> bundleSceneHighlight;
  // The tabs: active exactly while the bar is up, which tells the advert manager that a fresh
  // banner does not belong on this screen.
  engine::Ref<engine::GameObject> tabs;

  // Configuration.
  float fadeDuration = 0.35f;

  void OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Fade(float to);
  int switchListener_ = 0;
};
