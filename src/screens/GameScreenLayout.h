// Arranges the game screen in the room between the top bar and the banner: the board as large
// as the window allows for its own shape, the counters right above it and the buttons right
// below, the three centred together (and the counters and buttons enlarged where there is
// height to spare); or, when that gives the board more room, the board on the left and the
// counters over the buttons in a column beside it, never narrower than they read well at.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}

namespace lumo::pathgrid {

class GameScreenLayout : public engine::Behaviour {
 public:
  struct Config {
    float topInset = 140.0f;  // the top bar, in its own units (it grows in wide windows)
    // Room under the top bar for a notice while one shows, in the bar's units.
    std::function<float()> noticeInset;
    // The banner's height while it shows (asked at every arrangement).
    std::function<float()> bottomInset = [] { return 150.0f; };
    float margin = 30.0f;
    float hudHeight = 140.0f;        // counters, at scale 1
    float buttonsHeight = 170.0f;    // buttons, at scale 1
    float panelWidth = 1000.0f;      // counters and buttons are designed this wide
    float sideColumnWidth = 760.0f;  // the narrowest the column beside a board may be
    float maxPanelScale = 1.6f;
    // The counters' captions, the smallest type on the panels, never draw smaller than this.
    float captionUnits = 30.0f;
    float minCaptionPixels = 12.0f;
  };
  // Where everything goes, in the screen's units with the origin at its bottom left.
  struct Plan {
    bool side = false;
    engine::Rect hud, buttons;  // rectangles at panelScale (their unscaled size is rect / scale)
    float panelScale = 1.0f;
    engine::Vector2 boardCentre;
    float boardScale = 1.0f;  // board units to screen units
  };
  // `extent`: the board's drawn size in its own units; `pixelsPerUnit`: the canvas's scale.
  static Plan Arrange(engine::Vector2 size, engine::Vector2 extent, float pixelsPerUnit, const Config& config);
  // What the top bar and a notice under it take off a screen of this size, in screen units.
  static float TopInset(engine::Vector2 size, const Config& config);

  static constexpr float kBoardSide = 1000.0f;  // the board container's own square
  Config config;
  engine::Ref<engine::RectTransform> hud;
  engine::Ref<engine::RectTransform> buttons;
  engine::Ref<engine::RectTransform> board;    // a kBoardSide square, scaled and moved
  engine::Ref<engine::RectTransform> hitArea;  // inside the board: the cells' extent takes the pointer
  // The board's drawn extent in board units (the whole square when not set or empty).
  std::function<engine::Vector2()> boardExtent;

  // Places the parts for a screen of this size (canvas units) now.
  void Apply(engine::Vector2 size);
  const Plan& plan() const { return plan_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector2 Extent() const;
  Plan plan_;
  engine::Vector2 arranged_{-1.0f, -1.0f};
  engine::Vector2 arrangedExtent_{-1.0f, -1.0f};
  float arrangedInset_ = -1.0f;
  float arrangedNotice_ = -1.0f;
};

}  // namespace lumo::pathgrid
