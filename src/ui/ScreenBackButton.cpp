// A button that goes back one screen and fades itself out on the home screen.
#include "ui/ScreenBackButton.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimation.h"

namespace lumo {

// Ties a button to the screen manager: clicks ask it to go back, and its switch event drives the
// button's alpha. Start subscribes and OnDestroy unsubscribes with a handler that SwitchHandler
// builds anew from the same object and method, so no copy of it is kept.
void ScreenBackButton::Start() {
  if (engine::Button* button = GetComponent<engine::Button>())
    button->onClick.AddListener(engine::Handler<>::Of(this, &ScreenBackButton::OnButtonClicked));
  CG()->alpha = 0.0f;
  if (ScreenManager* manager = ScreenManager::Instance()) manager->OnSwitchingScreens.AddListener(SwitchHandler());
}

void ScreenBackButton::OnDestroy() {
  if (ScreenManager::Exists()) ScreenManager::Instance()->OnSwitchingScreens.RemoveListener(SwitchHandler());
}

engine::Handler<std::string, std::string> ScreenBackButton::SwitchHandler() {
  return engine::Handler<std::string, std::string>::Of(this, &ScreenBackButton::OnSwitchingScreens);
}

void ScreenBackButton::OnButtonClicked() {
  if (ScreenManager* manager = ScreenManager::Instance()) manager->Back();
}

void ScreenBackButton::OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId) {
  ScreenManager* manager = ScreenManager::Instance();
  if (!manager) return;
  // The default pair, 0 to 1, serves a switch away from home. Entering home swaps it to 1 to 0,
  // and a switch between two other screens returns early, leaving the alpha as it is.
  float from = 0.0f;
  float to = 1.0f;
  if (toScreenId == manager->HomeScreenId())
    std::swap(from, to);
  else if (fromScreenId != manager->HomeScreenId())
    return;
  // Only the alpha changes: the button stays clickable while invisible.
  UIAnimation* fade = UIAnimation::Alpha(CG(), from, to, fadeDuration);
  fade->style = UIAnimation::Style::EaseOut;
  fade->startOnFirstFrame = true;
  fade->Play();
}

}  // namespace lumo
