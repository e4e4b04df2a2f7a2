// The settings popup: switches for music, sound effects, haptics and colour labels.
#include "screens/SettingsPopup.h"

#include "engine/platform/Prefs.h"
#include "services/SoundManager.h"

namespace lumo::sorrel {

// Ties four switches to their settings: music, effects and haptics live in SoundManager, colour
// labels in Prefs, where any number but 0 means on. Start launches the routine that loads the
// switches and binds them; after that each flip runs the handler of its own switch, which passes
// the new state on at once. Being static, this query needs no popup.
bool SettingsPopup::ColorLabelsOn() { return engine::Prefs::GetInt(kColorLabelsKey) != 0; }

void SettingsPopup::Start() { StartRoutine(SetUpToggles()); }

// One frame late, so the switches have laid themselves out; they are set before the handlers
// are attached, so showing the saved state changes nothing.
engine::Routine SettingsPopup::SetUpToggles() {
  co_await engine::NextFrame();
  SoundManager* sound = SoundManager::Instance();
  // Without a sound manager these three switches keep their built state, and their handlers do
  // nothing when flipped.
  if (sound) {
    if (musicToggle) musicToggle->SetToggle(sound->IsMusicOn, false);
    if (soundToggle) soundToggle->SetToggle(sound->IsSoundEffectsOn, false);
    if (hapticToggle) hapticToggle->SetToggle(sound->IsHapticOn, false);
  }
  if (colorLabelsToggle) colorLabelsToggle->SetToggle(ColorLabelsOn(), false);
  engine::Ref<SettingsPopup> self(this);
  // Assigns OnValueChanged rather than adding to it, so a handler set earlier on the switch is
  // replaced.
  auto bind = [self](ToggleSlider* toggle, void (SettingsPopup::*handler)(bool)) {
    if (!toggle) return;
    toggle->OnValueChanged = [self, handler](bool isOn) {
      if (self) (self.get()->*handler)(isOn);
    };
  };
  bind(musicToggle.get(), &SettingsPopup::OnMusicValueChanged);
  bind(soundToggle.get(), &SettingsPopup::OnSoundEffectsValueChanged);
  bind(hapticToggle.get(), &SettingsPopup::OnHapticValueChanged);
  bind(colorLabelsToggle.get(), &SettingsPopup::OnColorLabelsValueChanged);
}

void SettingsPopup::OnMusicValueChanged(bool isOn) {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundTypeOnOff(SoundManager::SoundType::Music, isOn);
}

void SettingsPopup::OnSoundEffectsValueChanged(bool isOn) {
  if (SoundManager* sound = SoundManager::Instance())
    sound->SetSoundTypeOnOff(SoundManager::SoundType::SoundEffect, isOn);
}

void SettingsPopup::OnHapticValueChanged(bool isOn) {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetHapticOnOff(isOn);
}

void SettingsPopup::OnColorLabelsValueChanged(bool isOn) {
  // Saved before the callback runs, so a listener that asks ColorLabelsOn already gets the new
  // state.
  engine::Prefs::SetInt(kColorLabelsKey, isOn ? 1 : 0);
  if (colorLabelsChanged) colorLabelsChanged(isOn);
}

}  // namespace lumo::sorrel
