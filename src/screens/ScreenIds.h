// The screen ids the menus and bars rely on (the rest of the id list is scene data).
#pragma once

namespace lumo::pathgrid {

struct ScreenIds {
  static constexpr const char* kMain = "main";
  static constexpr const char* kBundles = "bundles";
  static constexpr const char* kPackLevels = "pack_levels";
  static constexpr const char* kGame = "game";
  static constexpr const char* kHome = "home";
  static constexpr const char* kChallenge = "challenge";
};

}  // namespace lumo::pathgrid
