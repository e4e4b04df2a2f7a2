// The settings popup: switches for music, sound effects, haptics and colour labels.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "ui/Popup.h"
#include "ui/ToggleSlider.h"

namespace lumo::sorrel {

class SettingsPopup : public Popup {
 public:
  // The preference that keeps the colour-label switch (off when absent).
  static constexpr const char* kColorLabelsKey = "colorLabels";

  engine::Ref<ToggleSlider> musicToggle;
  engine::Ref<ToggleSlider> soundToggle;
  engine::Ref<ToggleSlider> hapticToggle;
  // A letter on every dot and line end, for players who cannot tell some colours apart.
  engine::Ref<ToggleSlider> colorLabelsToggle;
  // Told when the player flips the colour-label switch (the board redraws its letters).
  std::function<void(bool)> colorLabelsChanged;

  static bool ColorLabelsOn();

  void Start() override;

  void OnMusicValueChanged(bool isOn);
  void OnSoundEffectsValueChanged(bool isOn);
  void OnHapticValueChanged(bool isOn);
  void OnColorLabelsValueChanged(bool isOn);

 private:
  engine::Routine SetUpToggles();
};

}  // namespace lumo::sorrel
