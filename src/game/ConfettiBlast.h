// The celebration's confetti: when it is shown, its pieces burst up from the bottom of the
// screen, tumble and fall under gravity until it is hidden again.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}

namespace lumo::pathgrid {

class ConfettiBlast : public engine::Behaviour {
 public:
  // Configuration: the pieces (children made by the scene) and their colours.
  std::vector<engine::Ref<engine::RectTransform>> pieces;
  std::vector<engine::Color> colors;
  float gravity = -2600.0f;  // canvas units per second squared

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Motion {
    engine::Vector2 velocity;
    float spin = 0.0f;  // degrees per second
  };
  std::vector<Motion> motions_;
};

}  // namespace lumo::pathgrid
