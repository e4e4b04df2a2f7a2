// Makes a button that cannot be pressed look so: the whole button, label and icon too, is
// dimmed (a pressed button only darkens its face).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace lumo::pathgrid {

class DisabledLook : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::CanvasGroup> group;  // on the button's object
  float disabledAlpha = 0.35f;

 protected:
  void Start() override { Update(); }
  void Update() override;

 private:
  bool shownInteractable_ = true;
};

}  // namespace lumo::pathgrid
