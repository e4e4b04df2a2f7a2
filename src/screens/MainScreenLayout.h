// Places the main screen's two groups between the bars: the title art over the play button and
// entries in portrait, the two side by side where the window is wide and low, both enlarged
// like the bars so that they read in landscape as in portrait.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}

namespace lumo::pathgrid {

class MainScreenLayout : public engine::Behaviour {
 public:
  struct Config {
    float topBar = 140.0f, bottomBar = 190.0f;  // in bar units
    engine::Vector2 brand{1000.0f, 660.0f};     // title art, title and tagline
    engine::Vector2 actions{1000.0f, 550.0f};   // play button and entries
    float gap = 150.0f;                         // between the groups
    float margin = 40.0f;
  };
  struct Plan {
    bool side = false;
    engine::Rect band, brand, actions;  // screen units, origin at the bottom left
    float scale = 1.0f;                 // of both groups
  };
  static Plan Arrange(engine::Vector2 size, const Config& config);

  Config config;
  engine::Ref<engine::RectTransform> brand;
  engine::Ref<engine::RectTransform> actions;

 protected:
  void Start() override { Update(); }
  void Update() override;

 private:
  engine::Vector2 arranged_{-1.0f, -1.0f};
};

}  // namespace lumo::pathgrid
