// Plays a configured sound whenever the button on the same object is clicked.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace lumo {

class ButtonSound : public engine::Behaviour {
 public:
  ButtonSound() = default;
  explicit ButtonSound(std::string soundId) : soundId(std::move(soundId)) {}

  std::string soundId;

  // Plays soundId through the sound manager, if there is one.
  void PlaySound();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Connect();
  engine::Ref<engine::Button> button_;
  int listener_ = 0;
};

}  // namespace lumo
