// A button that gives hints for a watched video.
#include "screens/RewardAdButton.h"

#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "ui/PopupManager.h"

engine::Button* RewardAdButton::Button() const { return GetComponent<engine::Button>(); }

void RewardAdButton::Awake() {
  if (engine::Button* button = Button()) {
    engine::Ref<RewardAdButton> self(this);
    button->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  }
}

// The click itself asks for nothing: which advert it starts is configuration.
void RewardAdButton::OnClick() {}

void RewardAdButton::OnRewardAdGranted() {
  if (lumo::pathgrid::GameManager::Exists()) lumo::pathgrid::GameManager::Instance()->GiveHints(hintsToReward);
  if (lumo::PopupManager::Exists()) lumo::PopupManager::Instance()->Show(kGrantedPopup);
}
