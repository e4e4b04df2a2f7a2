// Builds the menus in the order the scene needs them: the screens (main, bundles, the level
// list, and an empty home-decoration screen when none was built), then the top and bottom
// bars over every screen. The game screen switches with a swipe.
#pragma once

namespace lumo::pathgrid {

struct SceneParts;

class MenuScreensBuilder {
 public:
  // Adds the screens to `parts.screens`, after the ones already there (the game screen's
  // among them). `animated` false: every screen switches at once (a single level played from
  // the command line shows its board from the first frame).
  static void Build(SceneParts& parts, bool animated);
};

}  // namespace lumo::pathgrid
