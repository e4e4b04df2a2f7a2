// The menus' shared measures, in reference-canvas units: the bars' heights, the room the
// banner takes, and the width of the content column that stays centred in wide windows.
#pragma once

namespace lumo::pathgrid {

struct MenuLayout {
  static constexpr float kTopBarHeight = 140.0f;
  static constexpr float kBottomBarHeight = 190.0f;
  static constexpr float kBannerHeight = 150.0f;
  static constexpr float kColumnWidth = 1000.0f;
  static constexpr float kMargin = 40.0f;
};

}  // namespace lumo::pathgrid
