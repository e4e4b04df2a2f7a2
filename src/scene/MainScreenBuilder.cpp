// Builds the home screen "main".
#include "scene/MainScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ChallengeMode.h"
#include "scene/MenuKit.h"
#include "scene/MenuLayout.h"
#include "scene/SettingsPopupBuilder.h"
#include "screens/MainScreen.h"
#include "screens/MainScreenLayout.h"
#include "screens/ScreenIds.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace lumo::pathgrid {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Face = MenuKit::Face;

// Builds the home screen as two groups, a brand block (art, title, tagline) and an actions block
// (play button, two round entries), and leaves it to MainScreenLayout to arrange them. Within a
// group, positions are measured down from the group's top edge, so each block can be moved as a
// unit. The button listeners capture nothing: they look up the screen, challenge or popup manager
// when pressed. The title art is assembled from plain panels in code, using the board's colours
// when there are some.
constexpr const char* kTitle = "Pathgrid";
constexpr const char* kTagline = "Connect the dots. Fill the grid.";
constexpr const char* kPlay = "PLAY";
constexpr const char* kChallenge = "Challenge";
constexpr const char* kSettings = "Settings";
// The scale of the whole title art: a board of 5 by 3 cells is 600 wide and 360 high. Dots and
// bars have fixed sizes and don't follow a change here.
constexpr float kArtCell = 120.0f;

// The title art: a small board of five by three cells with three solved paths across it.
void TitleArt(engine::Scene& scene, RectTransform* parent, const MenuStyle& style, const std::vector<Color>& colors) {
  RectTransform* art = MenuKit::Ui(scene, "TitleArt", parent);
  // The centre is 1.5 cells, 180 units, below the parent's top, which is half the art's height, so
  // the art's top edge touches the parent's.
  MenuKit::Place(art, {0.5f, 1}, {0, -kArtCell * 1.5f}, {kArtCell * 5, kArtCell * 3});
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) {
      RectTransform* cell = MenuKit::Ui(scene, "Cell", art);
      // The half puts the point in the middle of the cell: row 1, column 2 gives x = 300 and y =
      // -180. Taking 10 off the side leaves a gap of 10 between neighbours.
      MenuKit::Place(cell, {0, 1}, {kArtCell * (c + 0.5f), -kArtCell * (r + 0.5f)}, {kArtCell - 10, kArtCell - 10});
      MenuKit::Panel(scene, "Face", cell, style.panel)->raycastTarget = false;
    }
  // Each path: its colour, the cells it joins (row, first column, last column) drawn as a
  // rounded bar with a dot at either end.
  struct Path {
    int color, row, from, to;
  };
  // Together the paths cover each of the 15 cells once: rows 0 and 2 have one full path each, and
  // row 1 is split into columns 0 to 2 and 3 to 4. `from` must not exceed `to`, or the bar's width
  // comes out wrong.
  const Path paths[] = {{0, 0, 0, 4}, {1, 1, 0, 2}, {3, 1, 3, 4}, {2, 2, 0, 4}};
  for (const Path& p : paths) {
    // An empty palette is tested first, as the remainder by zero would be undefined. A short
    // palette wraps around: with three colours, index 3 takes colour 0.
    const Color colour = colors.empty() ? style.accent : colors[static_cast<size_t>(p.color) % colors.size()];
    RectTransform* bar = MenuKit::Ui(scene, "Path", art);
    const float x0 = kArtCell * (p.from + 0.5f), x1 = kArtCell * (p.to + 0.5f);
    // For the path in row 1 from column 0 to 2, x0 = 60 and x1 = 300, so the bar is centred at 180
    // and is 240 + 44 = 284 long. The extra 44 carries it 22 past each end cell's centre, where
    // the 78-wide dot covers the end.
    MenuKit::Place(bar, {0, 1}, {(x0 + x1) / 2, -kArtCell * (p.row + 0.5f)}, {x1 - x0 + 44, 44});
    MenuKit::Panel(scene, "Line", bar, colour)->raycastTarget = false;
    // Dots come after their bar so that they are drawn on top of it.
    for (float x : {x0, x1}) {
      RectTransform* dot = MenuKit::Ui(scene, "Dot", art);
      MenuKit::Place(dot, {0, 1}, {x, -kArtCell * (p.row + 0.5f)}, {78, 78});
      engine::Image* face = MenuKit::Panel(scene, "Face", dot, colour);
      face->raycastTarget = false;
    }
  }
}

// A round entry under the play button: an icon in a raised circle with a caption below.
engine::Button* Entry(engine::Scene& scene, const char* name, RectTransform* parent, const char* icon,
                      const char* caption, float x, const MenuStyle& style) {
  // The slot holds button and caption together, so `x` moves both. Its name is derived from the
  // button's, which keeps the plain name for the button itself.
  RectTransform* slot = MenuKit::Ui(scene, std::string(name) + "Slot", parent);
  MenuKit::Place(slot, {0.5f, 0.5f}, {x, 0}, {260, 250});
  // The caption is passed empty so that the icon fills the circle; the visible caption is a
  // separate label beneath.
  engine::Button* button = MenuKit::IconButton(scene, name, slot, icon, "", style.panelRaised, style.text, style);
  // Both anchors are at the slot's top middle, so the offsets alone give a 170-unit square hanging
  // from the top. With the 64-high caption at the bottom, 250 - 170 - 64 = 16 units remain between
  // them.
  MenuKit::Stretch(button->GetComponent<RectTransform>(), {0.5f, 1}, {0.5f, 1}, {-85, -170}, {85, 0});
  engine::Text* label = MenuKit::Label(scene, "Caption", slot, caption, 40, style.textDim, Face::TextBold, style);
  MenuKit::Stretch(label->rectTransform(), {0, 0}, {1, 0}, {0, 0}, {0, 64});
  return button;
}

}  // namespace

lumo::Screen* MainScreenBuilder::Build(engine::Scene& scene, engine::Transform* parent, const MenuStyle& style,
                                       const std::vector<Color>& lineColors) {
  RectTransform* root = MenuKit::Ui(scene, ScreenIds::kMain, parent);
  MenuKit::Stretch(root);
  auto* screen = root->gameObject()->AddComponent<MainScreen>();
  screen->id = ScreenIds::kMain;
  MenuKit::Transitions(*screen, Screen::TransitionInfo::Type::Fade);
  auto* backdrop = root->gameObject()->AddComponent<engine::Image>();
  backdrop->color = style.background;
  backdrop->raycastTarget = false;

  // Two groups between the bars, one over the other or side by side in a wide window.
  auto* layout = root->gameObject()->AddComponent<MainScreenLayout>();
  // The layout needs the bars' heights to keep both groups in the space between them.
  layout->config.topBar = MenuLayout::kTopBarHeight;
  layout->config.bottomBar = MenuLayout::kBottomBarHeight;
  RectTransform* brand = MenuKit::Ui(scene, "Brand", root);
  RectTransform* actions = MenuKit::Ui(scene, "Actions", root);
  layout->brand = brand;
  layout->actions = actions;
  TitleArt(scene, brand, style, lineColors);
  engine::Text* title = MenuKit::Label(scene, "Title", brand, kTitle, 150, style.text, Face::Display, style);
  // The title's box runs from 410 to 590 below the brand's top, clear of the art, which ends at
  // 360.
  MenuKit::Place(title->rectTransform(), {0.5f, 1}, {0, -500}, {1000, 180});
  engine::Text* tagline = MenuKit::Label(scene, "Tagline", brand, kTagline, 44, style.textDim, Face::Text, style);
  MenuKit::Place(tagline->rectTransform(), {0.5f, 1}, {0, -620}, {1000, 70});

  // The play button: the one large, bright thing on the screen.
  RectTransform* playSlot = MenuKit::Ui(scene, "PlaySlot", actions);
  // Half the slot's height is 95, so the slot starts at the top of the actions group and ends 190
  // below it.
  MenuKit::Place(playSlot, {0.5f, 1}, {0, -95}, {640, 190});
  engine::Button* play = MenuKit::PanelButton(scene, "playButton", playSlot, style.accent);
  engine::Image* playIcon = MenuKit::Icon(scene, "Icon", play->transform(), "play", style.onAccent, style);
  // Anchored to the middle of the left edge, the offsets make a 100-unit square from 150 to 250
  // across the button.
  MenuKit::Stretch(playIcon->rectTransform(), {0, 0.5f}, {0, 0.5f}, {150, -50}, {250, 50});
  engine::Text* playLabel =
      MenuKit::Label(scene, "Label", play->transform(), kPlay, 84, style.onAccent, Face::Display, style);
  // The left inset of 90 moves the centre of the text 45 units to the right, which leaves room for
  // the icon.
  MenuKit::Stretch(playLabel->rectTransform(), {0, 0}, {1, 1}, {90, 0}, {0, 0});
  play->onClick.AddListener([] {
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Show(ScreenIds::kBundles);
  });

  RectTransform* entries = MenuKit::Ui(scene, "Entries", actions);
  // Centred at 425 with a height of 250, the row starts at 300, which is 110 below the play
  // button.
  MenuKit::Place(entries, {0.5f, 1}, {0, -425}, {800, 250});
  Entry(scene, "mainChallengeButton", entries, "crown", kChallenge, -170, style)->onClick.AddListener([] {
    if (ChallengeMode::Exists()) ChallengeMode::Instance()->CheckInternetConnectionBeforeChallenge();
  });
  Entry(scene, "settingsButton", entries, "gear", kSettings, 170, style)->onClick.AddListener([] {
    // The popup is requested by id, so it doesn't have to be built before this screen, only before
    // the press.
    if (PopupManager* popups = PopupManager::Instance()) popups->Show(SettingsPopupBuilder::kId);
  });
  return screen;
}

}  // namespace lumo::pathgrid
