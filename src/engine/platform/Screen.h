// The screen the game is drawn on: size in pixels and the safe area (the part not covered
// by notches or system bars). Back ends set it when the window changes; tests set it too.
#pragma once

#include <optional>

#include "engine/core/Rect.h"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  // In pixels, origin at the bottom left. The whole screen unless a back end set one.
  static Rect safeArea();

  static void SetSize(int width, int height);
  // nullopt: the whole screen again.
  static void SetSafeArea(std::optional<Rect> area);

  // 1080 x 1920 (the reference portrait canvas), whole-screen safe area.
  static void ResetForTests();
};

}  // namespace engine
