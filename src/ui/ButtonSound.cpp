// Button sound: the click of the button on this object plays the configured sound.
#include "ui/ButtonSound.h"

#include "engine/core/Handler.h"
#include "services/SoundManager.h"

namespace lumo {

void ButtonSound::Awake() { Connect(); }

// A button added after this component is found on the first frame.
void ButtonSound::Start() {
  if (!button_) Connect();
}

void ButtonSound::Connect() {
  button_ = GetComponent<engine::Button>();
  if (button_) listener_ = button_->onClick.AddListener(engine::Handler<>::Of(this, &ButtonSound::PlaySound));
}

void ButtonSound::OnDestroy() {
  if (button_) button_->onClick.RemoveListener(listener_);
}

void ButtonSound::PlaySound() {
  if (SoundManager::Exists()) SoundManager::Instance()->Play(soundId);
}

}  // namespace lumo
