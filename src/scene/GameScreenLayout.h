// Arranges the game screen for the window's shape: in portrait the counters on top, the board
// in the middle and the buttons below; in landscape the board on the left and the counters
// and buttons beside it. The board keeps a fixed rectangle and is scaled to fit its area, so
// a resize never needs a new board layout.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}

namespace lumo::pathgrid {

class GameScreenLayout : public engine::Behaviour {
 public:
  static constexpr float kBoardSide = 1000.0f;  // the board container's own square
  static constexpr float kBarHeight = 300.0f;
  static constexpr float kMargin = 40.0f;

  engine::Ref<engine::RectTransform> hud;
  engine::Ref<engine::RectTransform> buttons;
  engine::Ref<engine::RectTransform> boardArea;
  engine::Ref<engine::RectTransform> board;  // inside boardArea, kBoardSide square

  // Places the parts for a screen rectangle of this size (canvas units).
  void Arrange(engine::Vector2 size);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector2 arranged_{-1.0f, -1.0f};
};

}  // namespace lumo::pathgrid
