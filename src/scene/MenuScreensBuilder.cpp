// Builds the menus: screens, bars and the screen manager.
#include "scene/MenuScreensBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/BottomBarBuilder.h"
#include "scene/BundleScreenBuilder.h"
#include "scene/GameContent.h"
#include "scene/LevelListScreenBuilder.h"
#include "scene/MainScreenBuilder.h"
#include "scene/MenuKit.h"
#include "scene/MenuLayout.h"
#include "scene/SceneParts.h"
#include "scene/TopBarBuilder.h"
#include "screens/BottomBar.h"
#include "screens/ScreenIds.h"
#include "ui/AdjustRectTransformForSafeArea.h"

namespace lumo::pathgrid {

namespace {

// The home-decoration screen until its own builder exists: its backdrop and nothing else
// (the top bar shows its counters over it).
lumo::Screen* EmptyHomeScreen(engine::Scene& scene, engine::Transform* parent, const MenuStyle& style) {
  // The home id serves both as the object's name and, below, as the screen's id, which is what
  // `Build` compares when it looks for a home screen.
  engine::RectTransform* root = MenuKit::Ui(scene, ScreenIds::kHome, parent);
  MenuKit::Stretch(root);
  auto* backdrop = root->gameObject()->AddComponent<engine::Image>();
  backdrop->color = style.background;
  // The backdrop is only paint: it takes no pointer input.
  backdrop->raycastTarget = false;
  auto* screen = root->gameObject()->AddComponent<lumo::Screen>();
  screen->id = ScreenIds::kHome;
  MenuKit::Transitions(*screen, Screen::TransitionInfo::Type::Fade);
  return screen;
}

}  // namespace

// Works in passes over `parts.screens`: adjust and inspect what is already there, append the menu
// screens, switch animation off if asked, then build the bars.
void MenuScreensBuilder::Build(SceneParts& parts, bool animated) {
  engine::Scene& scene = parts.scene;
  const MenuStyle& style = parts.content.menuStyle;
  engine::Transform* layer = parts.screenLayer;
  // Entries may be null, so each is tested before its id is read.
  for (const auto& screen : parts.screens)
    if (screen && screen->Id() == ScreenIds::kGame) MenuKit::Transitions(*screen, Screen::TransitionInfo::Type::Swipe);
  const bool hasHome = std::any_of(parts.screens.begin(), parts.screens.end(),
                                   [](const engine::Ref<Screen>& s) { return s && s->Id() == ScreenIds::kHome; });
  parts.screens.emplace_back(MainScreenBuilder::Build(scene, layer, style, parts.content.boardStyle.lineColors));
  parts.screens.emplace_back(BundleScreenBuilder::Build(scene, layer, style));
  parts.screens.emplace_back(LevelListScreenBuilder::Build(scene, layer, style));
  if (!hasHome) parts.screens.emplace_back(EmptyHomeScreen(scene, layer, style));
  // Runs once the list is complete and the transitions are set, so it covers the earlier screens
  // as well as the new ones.
  if (!animated)
    for (const auto& screen : parts.screens)
      if (screen) screen->showTransition.animate = screen->hideTransition.animate = false;

  // The bars stand over every screen, inside the safe area.
  engine::RectTransform* bars = MenuKit::Ui(scene, "Bars", layer);
  // The holder is created after the screens under the same layer, which puts the bars later in
  // sibling order.
  MenuKit::Stretch(bars);
  bars->gameObject()->AddComponent<lumo::AdjustRectTransformForSafeArea>();
  TopBarBuilder::Build(scene, bars, style);
  // When the builder returns null, `parts.bottomBar` keeps its earlier value.
  if (BottomBar* bottom = BottomBarBuilder::Build(scene, bars, style)) parts.bottomBar = bottom->tabs;
}

}  // namespace lumo::pathgrid
